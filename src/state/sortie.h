#pragma once
// Leaving the interface and putting it aside.

#include "state/contexte.h"
#include "state/touches.h"

namespace dalmor {

// The exit cue is heard to its end before the process ends, but never
// holds it up longer than this.
inline constexpr int attente_sortie_max_ms = 2000;

void sortie_interface(Contexte& ctx);
void reduire_fenetre(Contexte& ctx);

// Click on the lit quit picture: the exit steps, then the process ends at once.
void button_quitter_Click(Contexte& ctx);
void button_minimize_Click(Contexte& ctx);

// The Alt+F4 test of the window's key handler. True when it ran the exit steps.
bool alt_f4_fenetre(Contexte& ctx, int code, int shift);

// The window is closed by the platform: releases its regions.
void Form_Unload(Contexte& ctx);

// The platform closes the window: after Alt+F4 (the key handlers have run
// the exit steps), or at the window manager's request (which may take
// Alt+F4 for itself, so that no key handler ran). Runs the exit steps if
// nothing ran them yet, unloads the window, and lets the exit cue play out.
void fermeture_fenetre(Contexte& ctx);

// The same on Windows, where Alt+F4 always reaches the window's key handlers
// first: after it, as above; a close asked by the system alone (the task
// bar's or the window menu's Close, the end of the session) only unloads the
// window, silently.
void fermeture_par_le_systeme(Contexte& ctx);

} // namespace dalmor
