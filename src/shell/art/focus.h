#pragma once
// The keyboard's focus mark: an amber glow round the focused part of the
// machine, like a pilot lamp's light on the metal, painted as vectors so that
// it is as sharp at any density as the skin under it.

#include "parts/parties.h"

#include <QPainter>
#include <QPainterPath>

namespace dalmor::art {

// The outline the mark follows round a part, in window pixels; empty for the
// parts that take no focus.
QPainterPath contour_focus(Partie partie);

// Paints the mark round the part with the painter in window pixels.
void peindre_focus(QPainter& p, Partie partie);

} // namespace dalmor::art
