#pragma once
// The press on the skin: centre button, explorer lens, sectors, then dragging.

#include "contexte.h"

namespace dalmor {

// Press of any mouse button at X, Y in twips on the window's own surface.
void Form_MouseDown(Contexte& ctx, float X, float Y);

// The explorer lens. Returns true when the user answered No to the
// installation question (the press then ends there).
bool lancer_explorateur(Contexte& ctx);
// Tick of Timer3.
void Timer3_Timer(Contexte& ctx);

} // namespace dalmor
