#pragma once
// The violet lens: starts the magazine's CD explorer, or offers to install it.

#include "state/contexte.h"

namespace dalmor {

// The explorer lens. Returns true when the user answered No to the
// installation question (the press then ends there).
bool lancer_explorateur(Contexte& ctx);
// Tick of Timer3.
void Timer3_Timer(Contexte& ctx);

} // namespace dalmor
