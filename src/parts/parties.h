#pragma once
// The machine's parts: every element a user can point at, press or activate,
// with its area or control, the name a reader is told, its help entry, and
// what a press, a hover and an activation do. The pointer router (routeur.h),
// the keyboard and the accessibility layer all work from this one table.

#include "help/entrees_aide.h"
#include "state/contexte.h"
#include "state/controles.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace dalmor {

struct RectangleZone;

// The sectors by slot, then the other parts; the keyboard's order is
// focus.h's. The displays take the focus in help mode only; the language
// flag never does.
enum class Partie : int {
    secteur_1, // slot 1 .. 7, as the wheel's hot areas number them
    secteur_2,
    secteur_3,
    secteur_4,
    secteur_5,
    secteur_6,
    secteur_7,
    bouton_central,
    liste,
    explorateur,
    banniere,
    aide,
    minimiser,
    quitter,
    categorie,
    numero,
    panneau,
    drapeau,
};
inline constexpr int nb_parties = 18;

// How the pointer finds a part.
enum class Zone {
    Secteur,   // one of the wheel's seven regions
    Region,    // a region of the skin (centre button, lens)
    Rectangle, // a rectangle of the skin whose picture lights up under the pointer
    Controle,  // a control that takes its own pointer events
};

// A row names what it has; what it leaves out is empty.
struct DefinitionPartie {
    Partie id;
    const char* nom = nullptr; // what a reader is told it is (UTF-8); sectors: their category's title
    Zone zone;
    int secteur = 0;                                   // Zone::Secteur: slot 1..7
    std::optional<Region> Regions::*region = nullptr;  // Zone::Region
    const RectangleZone& (*rectangle)() = nullptr;     // Zone::Rectangle
    // The control whose pointer events are the part's (Zone::Controle), or
    // the picture that shows it lit or chosen.
    std::optional<Controle> controle = {};
    std::optional<EntreeAide> entree = {};
    // Takes the keyboard focus at all times; a part that does not but has a
    // help entry takes it in help mode (focus.h).
    bool focalisable;
    // A press of the pointer on the skin over the part. True when the press
    // ends there and the window is not dragged.
    bool (*appui)(Contexte&, const DefinitionPartie&) = nullptr;
    // Press and release of the left button over its control.
    void (*clic)(Contexte&) = nullptr;
    // The pointer over the part's rectangle of the skin.
    void (*survol_peau)(Contexte&, const DefinitionPartie&) = nullptr;
    // The pointer over the part's own control.
    void (*survol)(Contexte&, const DefinitionPartie&) = nullptr;
    // What the keyboard's Space or Enter, or a reader's action, does: what a
    // left press on it does.
    void (*activer)(Contexte&, const DefinitionPartie&) = nullptr;
};

std::span<const DefinitionPartie, nb_parties> table_parties();
const DefinitionPartie& definition(Partie p);
// The part whose control this is, if any.
const DefinitionPartie* partie_du_controle(Controle c);
// The part of sector slot 1..7.
Partie partie_secteur(int slot);
// The name a reader is told: a sector is named by its category's title
// ("Rubrique Outils").
std::string nom_partie(const DefinitionPartie& d);

} // namespace dalmor
