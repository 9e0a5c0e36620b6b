#pragma once
// The keyboard's focus over the machine's parts: the order Tab follows and
// what a key does on the focused part. The window keeps which part has the
// focus; these functions decide, without any widget.

#include "parts/parties.h"

#include <optional>

namespace dalmor {

// The part that takes the focus after `depuis` (before it for Shift+Tab),
// round the machine in the table's order: the sectors, the centre button, the
// list, the lens, the banner, help, minimise, quit, then the first sector again.
Partie partie_suivante(Partie depuis, bool en_avant);

// The wheel's sector next to a sector slot, turning clockwise (+1) or
// anticlockwise (-1), round the wheel.
Partie secteur_voisin(Partie secteur, int sens);

// What a key did on a focused part of the skin (the list answers its own keys).
struct ReponseTouche {
    bool prise = false;            // the key meant something here
    std::optional<Partie> focus;   // the part that now takes the focus, if it moves
};

// Left and Right turn through the wheel's sectors; Space and Enter do what a
// left press on the part does, with its sound and pressed picture. Keys held
// with Ctrl or Alt mean nothing here.
ReponseTouche touche_partie(Contexte& ctx, Partie focus, int code, int shift);

} // namespace dalmor
