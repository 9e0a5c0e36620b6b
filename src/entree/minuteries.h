#pragma once
// The interface's three timers, whatever the window system: which procedure
// each tick calls, and when a timer counts.

#include "state/contexte.h"
#include "state/controles.h"

namespace dalmor::entree {

// A tick of the timer: the banner's rotation, the centre button's restore
// or the lens's restore.
void minuterie_ecoulee(Contexte& ctx, Minuterie t);

// A timer counts while it is enabled with an interval above 0 (0 never
// fires). Enabling it, or giving it an interval while enabled, starts the
// count again from nothing; the window's timer is then (re)started when this
// is true and stopped otherwise.
inline bool minuterie_compte(bool active, int intervalle_ms) { return active && intervalle_ms > 0; }

} // namespace dalmor::entree
