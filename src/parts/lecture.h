#pragma once
// What a screen reader is told of each part of the machine: its role, its
// name, its description and its state, read from the interface's state and
// from what the window shows. No widget: the accessibility layer asks.

#include "parts/parties.h"

#include "geometry/point.h"

#include <string>

namespace dalmor {

enum class Role { Bouton, Liste, Etiquette };

Role role_partie(Partie p);

// The name a reader speaks. Sectors: their category's title; the centre
// button: what it does for the entry shown ("Lancer", "Télécharger",
// "Ouvrir", "Installer"); the list: the category's title; the banner: which
// one is on show ("Bannière partenaire 2 sur 4"); the issue number
// ("Numéro 60"); the record panel: its captions in order.
std::string nom_lu(const Contexte& ctx, Partie p);

// The part's help entry, as one line: what help mode would write about it.
std::string description_lue(Partie p);

struct EtatLu {
    bool expose = true;  // in the reader's tree: a display that is hidden or blank is not
    bool choisi = false; // the sector of the category on show
    bool enfonce = false; // the centre button or the lens shows its pressed picture
    bool allume = false; // a small button lit under the pointer
    bool coche = false;  // the help button while help mode is on
};
EtatLu etat_lu(const Contexte& ctx, Partie p);

// Where the part lies on the window, in window pixels: the box of its hot
// area, rectangle or control.
Rectangle boite_partie(Partie p);

// The record panel's captions from top to bottom, blank ones left out, one a
// line.
std::string texte_fiche(const Vue& vue);

} // namespace dalmor
