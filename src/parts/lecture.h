#pragma once
// What a screen reader is told of the window: which parts are there and in
// which order, each part's role, name, description, state and action, the
// part at a point, the list's entries, and what is announced away from the
// focus. Read from the interface's state and from what the window shows, with
// no widget: each system's accessibility layer only translates it.

#include "parts/parties.h"

#include "geometry/point.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dalmor {

// Help is a switch, on or off: a reader says which.
enum class Role { Bouton, Interrupteur, Liste, Etiquette, Image };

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
// Empty in help mode, where the panel says the help as it shows it, once.
std::string description_lue(const Contexte& ctx, Partie p);

// The one action of the parts that act ("Appuyer"), empty for the others.
std::string_view action_lue(Partie p);

struct EtatLu {
    bool expose = true;  // shows something: a display that is hidden or blank does not
    bool present = true; // in the reader's tree: it takes the focus or shows something
    bool focalisable = false;
    bool choisi = false; // the sector of the category on show
    bool enfonce = false; // the centre button or the lens shows its pressed picture
    bool allume = false; // a small button lit under the pointer
    bool coche = false;  // the help button while help mode is on
};
EtatLu etat_lu(const Contexte& ctx, Partie p);

// The parts a reader finds on the window, in the screen's reading order,
// which is the Tab order, then those outside it (the flag): the present ones.
std::vector<Partie> parties_lues(const Contexte& ctx);

// The part a reader finds at a window point: of the present parts whose box
// holds it, the smallest (the flag before the panel it lies on); none over
// the bare skin.
std::optional<Partie> partie_lue_en(const Contexte& ctx, Point p);

// Where the part lies on the window, in window pixels: the box of its hot
// area or rectangle, or its control's place, where the window shows it.
Rectangle boite_partie(const Contexte& ctx, Partie p);

// The record panel read as one text: its captions from top to bottom, blank
// ones left out, as sentences ("Budget, Editions. Tenez vos comptes.
// Shareware, 100 francs / 15 euros."), then the record's language while the
// panel shows a record rather than help.
std::string texte_fiche(const Contexte& ctx);

// What a reader needs of the record shown to choose it from the list: its
// author, description, status and price, and language ("Editions. Tenez vos
// comptes. Shareware, 100 francs / 15 euros. Langue : français."). Empty in
// help mode.
std::string resume_fiche(const Contexte& ctx);

// An entry of the list as a reader is told it: its text, and for the entry
// whose record shows, that record's summary as its description.
struct EntreeLue {
    std::string nom;
    std::string description;
};
EntreeLue entree_lue(const Contexte& ctx, std::string_view texte, bool choisie);

// What is said away from the focus, as a notification the readers speak
// whatever has the focus.
// Help mode was just turned on or off: "Mode aide activé." with the help the
// panel shows first, or "Mode aide désactivé.".
std::string annonce_aide(const Contexte& ctx);
// The focus reached a part: in help mode the help it wrote into the panel
// ("Aide : ..."), except on the panel, which reads it as its name; otherwise
// nothing.
std::string annonce_focus(const Contexte& ctx, Partie p);
// What the keyboard's or a reader's activation of the part (Enter in the
// list for the list) opens, read before it acts: the program with the
// button's verb ("Lancer Budget"), or the banner's target ("Ouverture de
// example.com/cap-evasion"). Empty when it opens nothing: help mode, no
// record, no target.
std::string annonce_activation(const Contexte& ctx, Partie p);

// The same for a key on the focused part: Enter or Space on a part of the
// skin, Enter in the list; empty for any other key.
std::string annonce_touche(const Contexte& ctx, Partie focus, int code, int shift);

// A launch target as a reader is told it: a web address without its scheme,
// "www." and final slash; a file by its name.
std::string cible_lue(std::string_view cible);

// The record's language, as its flag shows it ("Langue : anglais"), or empty.
std::string langue_lue(const Vue& vue);

} // namespace dalmor
