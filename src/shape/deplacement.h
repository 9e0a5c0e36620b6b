#pragma once
// How the window follows the pointer for a press on the skin that drags it.

#include "state/souris.h"

namespace dalmor {

enum class Deplacement {
    Aucun,        // no button is held any more (the press was answered in a box)
    Gestionnaire, // the window manager's move, which ends when the left button is released
    Suivi,        // the window follows the pointer itself until the button is released
};

// From the button whose press is being handled and the buttons held now.
// An X11 window manager's move waits for the left button's release whatever
// button started it, so a move for another button would leave the window
// stuck to the pointer; a Wayland compositor's move (`tout_bouton`) ends with
// the release of the button that started it, and is the only move there is.
// Once the button is up (the press was answered in a message box, or the
// click was over before its handling) there is nothing left to follow.
inline Deplacement choisir_deplacement(Bouton appui, BoutonsTenus tenus, bool tout_bouton = false)
{
    if (appui == Bouton::Aucun || !tenus.tient(appui))
        return Deplacement::Aucun;
    return appui == Bouton::Gauche || tout_bouton ? Deplacement::Gestionnaire : Deplacement::Suivi;
}

} // namespace dalmor
