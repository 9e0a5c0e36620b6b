#pragma once
// The keyboard's focus over the machine's parts: the order Tab follows and
// what a key does on the focused part. The window keeps which part has the
// focus; these functions decide, without any widget.

#include "parts/parties.h"

#include <optional>
#include <span>

namespace dalmor {

// The order Tab follows, as the eye reads the machine: the wheel from HOME
// clockwise, the centre button, the record panel, the issue number, the
// category display, the list, then minimise, help and quit from top to
// bottom, the lens and the banner. The displays are skipped outside help mode.
std::span<const Partie> ordre_focus();

// Whether the part takes the keyboard focus: the parts that act always; in
// help mode also every other part with a help entry, so that each entry can
// be reached.
bool focalisable(Partie p, bool aide);

// The part that takes the focus after `depuis` (before it for Shift+Tab),
// round the machine in ordre_focus(). A part outside that order counts as
// the list.
Partie partie_suivante(Partie depuis, bool en_avant, bool aide = false);

// The wheel's sector next to a sector slot, turning clockwise (+1) or
// anticlockwise (-1), round the wheel.
Partie secteur_voisin(Partie secteur, int sens);

// What a key did on a focused part of the skin (the list answers its own keys).
struct ReponseTouche {
    bool prise = false;            // the key meant something here
    std::optional<Partie> focus;   // the part that now takes the focus, if it moves
};

// Right and Down turn the wheel clockwise, Left and Up back; Space and Enter
// do what a left press on the part does, with its sound and pressed picture.
// Keys held with Ctrl or Alt mean nothing here.
ReponseTouche touche_partie(Contexte& ctx, Partie focus, int code, int shift);

} // namespace dalmor
