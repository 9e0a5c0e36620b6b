#pragma once
// The help entries: what help mode writes into the description panel and the
// category display for each element of the window. One table, no logic.

#include "state/controles.h"

#include <array>
#include <optional>
#include <string_view>

namespace dalmor {

enum class EntreeAide : int {
    aide_accueil,
    zone_quitter,
    zone_minimiser,
    button_aide,
    zone_explorateur,
    zone_bouton_central,
    secteur_1, // secteur_magazine
    secteur_2, // secteur_indispensables
    secteur_3, // secteur_outils
    secteur_4, // secteur_vie_pratique
    secteur_5, // secteur_internet
    secteur_6, // secteur_hardware
    secteur_7, // secteur_creation
    Label_categorie,
    label_numero,
    List1,
    Picture9,
    zone_texte,
};
inline constexpr int nb_entrees_aide = 18;

// Entry of sector slot 1..7.
EntreeAide entree_secteur(int slot);

// A label's value in an entry: a text (UTF-8), the empty text, or no value
// at all, which leaves the label as it is.
using TexteAide = std::optional<std::string_view>;
inline constexpr TexteAide inchange = std::nullopt;
inline constexpr TexteAide vide = std::string_view{};

// The six labels an entry writes, in the order of `DefinitionAide::textes`.
inline constexpr std::array<Controle, 6> labels_aide{
    Controle::label_nomdusoft, Controle::label_auteur,     Controle::label_prix,
    Controle::label_statut,    Controle::label_descriptif, Controle::Label_categorie,
};

struct DefinitionAide {
    EntreeAide id;
    const char* nom;
    std::array<TexteAide, 6> textes; // same order as labels_aide
    // The home entry: writing it empties List1 first, and its description
    // is followed by two line feeds and the exit hint.
    bool accueil = false;
};

const std::array<DefinitionAide, nb_entrees_aide>& table_aide();
const DefinitionAide& definition_aide(EntreeAide e);

// Exit hints, the last line of the home entry.
inline constexpr std::string_view indication_bouton = "Esc pour sortir";
inline constexpr std::string_view indication_f1 = "<Esc> pour sortir";

} // namespace dalmor
