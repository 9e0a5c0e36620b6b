#pragma once
// Leaving the interface and putting it aside.

#include "contexte.h"

namespace dalmor {

// Key codes and shift bits as the window's key handlers receive them.
inline constexpr int touche_entree = 13;
inline constexpr int touche_echap = 27;
inline constexpr int touche_f1 = 112;
inline constexpr int touche_f4 = 115;
inline constexpr int bit_maj = 1;
inline constexpr int bit_ctrl = 2;
inline constexpr int bit_alt = 4;

inline bool est_alt_f4(int code, int shift) { return code == touche_f4 && (shift & bit_alt) != 0; }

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
