#pragma once
// Takes the pointer's and the keyboard's events to the machine's parts.

#include "parts/parties.h"

namespace dalmor {

// Press of any mouse button at X, Y in twips on the window's own surface:
// the centre button, the explorer lens, the sectors, then the window is dragged.
void Form_MouseDown(Contexte& ctx, float X, float Y);

// Pointer move at X, Y in twips over the window's own surface.
void survol_fenetre(Contexte& ctx, float X, float Y);

// The pointer left the window: a move over the bare skin, so that no button
// stays lit once the pointer is gone.
void pointeur_sorti(Contexte& ctx);

// Press and release of the left button over a control; pointer move over a
// control. Controls that are no part do nothing.
void clic_controle(Contexte& ctx, Controle c);
void survol_controle(Contexte& ctx, Controle c);

// The keyboard's focus came to the part: in help mode, what the pointer over
// it shows (its help entry, its lit picture); outside help mode, nothing.
void survol_clavier(Contexte& ctx, Partie p);

// What a left press on the part does, for the keyboard and the readers.
void activer(Contexte& ctx, Partie p);

} // namespace dalmor
