#pragma once
// The record of a catalogue entry: finding it in the file, and what its code
// item ("S!F100!E!F": status, price, action, language) shows.


#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dalmor {

// --- Categories -----------------------------------------------------------

struct Categorie {
    const char* titre;  // caption of Label_categorie (UTF-8)
    int16_t numero;     // catalogue number: text_0<numero>.txt
};
// Indexed by sector slot 1..7 (slot 0 unused).
const std::array<Categorie, 8>& table_categories();
// The row of slot k, or nothing outside 1..7.
const Categorie* categorie_du_secteur(int k);
// The sector slot 1..7 of a catalogue number, or 0 for none.
int secteur_de_categorie(int numero);

// Catalogue file name of a catalogue number: "text_0" + number + ".txt".
std::string nom_catalogue(int numero);

// --- Code item tables -----------------------------------------------------

inline constexpr double taux_euro = 6.55954; // francs per euro
inline constexpr double francs_par_dollar = 6.0;

struct Statut {
    const char* code;    // upper case
    const char* libelle; // caption of label_statut (UTF-8)
};
std::span<const Statut> table_statuts();

struct GenrePrix {
    char lettre;
    double francs_par_unite;
    bool montant_en_euros; // the euros are the amount itself
};
std::span<const GenrePrix> table_prix();

// The action letter of a code item and the type_action it gives.
struct CodeAction {
    char lettre;            // 0: the row of any other letter
    int16_t type_action;    // 1 run, 2 download, 3 open, 4 install
};
// Rows in type order 1..4 (run, download, open, install).
std::span<const CodeAction> table_codes_action();

struct Langue {
    char lettre;             // 0: no letter
    bool french_flag_picture;  // the British flag
    bool english_flag_picture; // the French flag
};
std::span<const Langue> table_langues(); // any other letter: as 'E'

// --- Code analysis -------------------------------------------------------

struct CodeAnalyse {
    std::string statut;
    std::string prix;
    int16_t type_action = 4;
    bool french_flag_picture = true;
    bool english_flag_picture = false;
};
// The code item cut into its fields as the record display cuts them, in
// upper case: what analyser_code reads, and what a checker points at.
struct ChampsCode {
    std::string statut;          // the text before the first "!"
    bool statut_connu = false;   // an unknown status ends the reading
    std::string reste;           // after the status and its "!"
    bool separateur_prix = false; // a "!" ends the price field
    std::string prix;            // the price field
    std::string action;          // after the price's "!"; without one, the price field again
    char32_t lettre_action = 0;  // null when the action field is empty
    char32_t lettre_langue = 0;  // null: no letter
};
ChampsCode decouper_code(std::string_view code);

// The code item as read (any letter case).
CodeAnalyse analyser_code(std::string_view code);

// Caption of label_prix for a price field P ("F100", "E15", "$20"); empty
// when there is no price kind, when the amount is not an optionally signed
// run of decimal digits, or when the euros fall outside -32768..32767.
std::string legende_prix(std::string_view prix);


// --- Records -------------------------------------------------------------

// The five items of entry `index` (0-based): the "@" item without its "@",
// then author, code, path and description, still in Windows-1252. Nothing
// when the file holds fewer entries, or ends before the four record items.
struct ArticlesFiche {
    std::string_view nom, auteur, code, chemin, descriptif;
};
std::optional<ArticlesFiche> trouver_fiche(std::string_view contenu, std::int64_t index);

// The names of all entries, in file order.
std::vector<std::string> noms_entrees(std::string_view contenu);

// Everything a record sets. The default value is the empty record: empty
// labels, no pictogram, no flag, type_action 0, empty paths.
struct FicheAffichee {
    std::string nom, auteur, statut, prix, descriptif;
    int16_t type_action = 0;
    bool french_flag_picture = false;
    bool english_flag_picture = false;
    std::string chemin_brut, chemin_relatif, chemin_lancement;
};
// The record as shown, the launch target being `racine` (the media root as
// reported) followed by the path item from its third character.
FicheAffichee composer_fiche(const ArticlesFiche& articles, std::string_view racine);

} // namespace dalmor
