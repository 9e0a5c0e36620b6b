#pragma once
// Leaving the interface and putting it aside.

#include "state/contexte.h"
#include "state/touches.h"

namespace dalmor {

void sortie_interface(Contexte& ctx);
void reduire_fenetre(Contexte& ctx);

// Click on the lit quit picture: the exit steps, then the process ends at once.
void button_quitter_Click(Contexte& ctx);
void button_minimize_Click(Contexte& ctx);

// The Alt+F4 test of the window's key handler. True when it ran the exit steps.
bool alt_f4_fenetre(Contexte& ctx, int code, int shift);

// The window is closed by the platform: releases its regions.
void Form_Unload(Contexte& ctx);

} // namespace dalmor
