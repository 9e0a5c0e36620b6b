#pragma once
// What a screen reader is told of each part of the machine: its role, its
// name, its description and its state, read from the interface's state and
// from what the window shows. No widget: the accessibility layer asks.

#include "parts/parties.h"

#include "geometry/point.h"

#include <string>

namespace dalmor {

enum class Role { Bouton, Liste, Etiquette, Image };

Role role_partie(Partie p);

// The name a reader speaks, unique on the window. Sectors: "Rubrique" and
// their category's title; the centre button: what it does and to which
// program ("Lancer Pinceau Magique 3"); the list and the category display:
// the category shown ("Liste : Outils", "Catégorie affichée : Outils"); the
// banner: which one is on show ("Bannière partenaire 2 sur 4"); the issue
// number ("Numéro 60"); the record panel: its sentence (texte_fiche); the
// flag: the record's language ("Langue : anglais").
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
// area or rectangle, or its control's place, where the window shows it.
Rectangle boite_partie(const Contexte& ctx, Partie p);

// The record panel read as one text: its captions from top to bottom, blank
// ones left out, as sentences ("Budget, Editions. Tenez vos comptes.
// Shareware, 100 francs / 15 euros."), then the record's language while the
// panel shows a record rather than help.
std::string texte_fiche(const Contexte& ctx);

// What a reader needs of the record shown to choose it from the list: its
// author, status and price, and language ("Editions. Shareware, 100 francs /
// 15 euros. Langue : français."). Empty in help mode.
std::string resume_fiche(const Contexte& ctx);

// The record's language, as its flag shows it ("Langue : anglais"), or empty.
std::string langue_lue(const Vue& vue);

} // namespace dalmor
