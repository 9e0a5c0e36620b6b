/*
 * Holds the read-only tables that give meaning to an entry's code item and the steps that turn a
 * catalogue file's raw items into the shown record. trouver_fiche walks the file with
 * LecteurArticles to the index-th "@" item and takes the four items after it. composer_fiche
 * decodes those from Windows-1252 and passes the code to analyser_code. analyser_code cuts the
 * code with decouper_code and looks each field up in the status, price, action and language
 * tables. legende_prix turns the price field into a francs and euros caption.
 */
#include "formats/fiche.h"

#include "formats/arbre_media.h"
#include "formats/arrondi.h"
#include "formats/bornes.h"
#include "formats/lecteur.h"
#include "formats/texte.h"

#include <cmath>
#include <string>

namespace dalmor {

namespace {

// Slot 0 is left empty so that a sector slot indexes the array directly; numero is the catalogue
// number each slot maps to.
const std::array<Categorie, 8> categories{{
    {"", -1}, // slot 0: none
    {"Zelvo / Magazine", 6},
    {"Les Indispensables", 5},
    {"Outils", 4},
    {"Vie pratique", 0},
    {"Internet", 2},
    {"Hardware", 3},
    {"Création Multimédia", 1},
}};

constexpr std::array<Statut, 5> statuts{{
    {"CS", "Contribution Shareware"},
    {"S", "Shareware"},
    {"F", "Freeware"},
    {"CF", "Contribution Freeware"},
    {"D", "Démo Commerciale"},
}};

// Each row gives a price letter's worth in francs: F amounts are francs, E amounts are euros (kept
// as is for the euro figure), $ amounts are dollars at francs_par_dollar.
constexpr std::array<GenrePrix, 3> genres_prix{{
    {'F', 1.0, false},
    {'E', taux_euro, true},
    {'$', francs_par_dollar, false},
}};

// The row with letter 0 stays last because analyser_code takes actions.back() as the type for a
// missing or unlisted action letter.
constexpr std::array<CodeAction, 4> actions{{
    {'E', 1},
    {'T', 2},
    {'O', 3},
    {0, 4},
}};

// 'F' swaps the two flags of the other rows and 'Z' sets neither; the row with letter 0 covers a
// code with no language letter.
constexpr std::array<Langue, 5> langues{{
    {'E', true, false},
    {'A', true, false},
    {0, true, false},
    {'F', false, true},
    {'Z', false, false},
}};

// An optionally signed run of decimal digits, else nothing. Amounts too large
// for any 16-bit euro value saturate (they are refused by the range test).
std::optional<double> montant_entier(std::string_view s)
{
    std::size_t i = 0;
    bool negatif = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negatif = s[i] == '-';
        ++i;
    }
    // A lone sign or an empty string has no digits and gives nothing, as does any non-digit, so
    // "12a" and "1.5" are refused.
    if (i >= s.size())
        return std::nullopt;
    double valeur = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        if (valeur < 1e15)
            valeur = valeur * 10 + (c - '0');
    }
    return negatif ? -valeur : valeur;
}

std::string nombre_signe(std::int64_t v)
{
    // A non-negative number gets a leading space where a minus sign would stand: 5 gives " 5" and
    // -5 gives "-5".
    return v < 0 ? std::to_string(v) : ' ' + std::to_string(v);
}

// A leading '@' marks an item as the name of a new entry.
inline bool est_entree(std::string_view v) { return !v.empty() && v.front() == '@'; }

} // namespace

const std::array<Categorie, 8>& table_categories() { return categories; }

const Categorie* categorie_du_secteur(int k)
{
    // Slot 0 is refused too, so a returned row always holds a real catalogue number.
    if (k < 1 || k > 7)
        return nullptr;
    return &categories[static_cast<size_t>(k)];
}

int secteur_de_categorie(int numero)
{
    // The first matching slot wins; slot 0 is never searched, so 0 can safely mean none.
    for (int k = 1; k <= 7; ++k)
        if (categories[static_cast<size_t>(k)].numero == numero)
            return k;
    return 0;
}

std::string nom_catalogue(int numero)
{
    return std::string(arbre_media::prefixe_catalogue) + std::to_string(numero) + std::string(arbre_media::extension_catalogue);
}

std::span<const Statut> table_statuts() { return statuts; }
std::span<const GenrePrix> table_prix() { return genres_prix; }
std::span<const CodeAction> table_codes_action() { return actions; }
std::span<const Langue> table_langues() { return langues; }

std::string legende_prix(std::string_view prix)
{
    if (prix.empty())
        return {};
    const GenrePrix* genre = nullptr;
    // The letters F, E and $ are distinct, so at most one row matches; the test is case-sensitive,
    // and decouper_code has already upper-cased the field.
    for (const GenrePrix& g : genres_prix)
        if (prix[0] == g.lettre)
            genre = &g;
    if (!genre)
        return {};
    const std::optional<double> montant = montant_entier(prix.substr(1));
    if (!montant)
        return {};
    const double francs = *montant * genre->francs_par_unite;
    // Worked example: "F100" gives 100 francs and 100 / 6.55954 ≈ 15.245 euros before
    // arrondi_pair; "E15" keeps 15 euros and gives 15 × 6.55954 ≈ 98.39 francs; "$20" gives 120
    // francs.
    const double euros = genre->montant_en_euros ? *montant : arrondi_pair(francs / taux_euro);
    // Only the euro figure is range-tested; the francs are shown whatever their size once the
    // euros fit.
    if (euros < -32768 || euros > 32767)
        return {};
    // Francs are cut toward zero by std::trunc, not rounded, so the 98.39 of "E15" shows as " 98
    // francs".
    return nombre_signe(static_cast<std::int64_t>(std::trunc(francs))) + " francs  /  "
           + nombre_signe(static_cast<std::int64_t>(euros)) + " euros";
}

ChampsCode decouper_code(std::string_view code)
{
    const char bang = '!';
    // Upper-casing first lets the status, price and action letters match the upper-case tables
    // whatever the case of the input.
    const std::string c = en_majuscules(code);
    ChampsCode f;

    // Status: the text before the first "!"; an unknown status ends the reading.
    const std::size_t i = c.find(bang);
    f.statut = i == std::string::npos ? c : c.substr(0, i);
    for (const Statut& st : statuts)
        if (f.statut == st.code)
            f.statut_connu = true;
    // Without a known status, reste stays empty, so price, action and both letters come out empty
    // or null. Worked example: "S!F100!E!F" gives status "S" and reste "F100!E!F".
    if (f.statut_connu)
        f.reste = f.statut.size() + 1 < c.size() ? c.substr(f.statut.size() + 1) : std::string();

    // Price, then action: without a "!", the rest serves as both.
    const std::size_t j = f.reste.find(bang);
    f.separateur_prix = j != std::string::npos;
    f.prix = j == std::string::npos ? f.reste : f.reste.substr(0, j);
    // Continuing the example: prix "F100", action "E!F", action letter 'E'. A reste without "!",
    // such as "F100", gives prix "F100" and action "F100", hence action letter 'F'.
    f.action = j == std::string::npos ? f.reste : f.reste.substr(j + 1);
    std::size_t k = 0;
    f.lettre_action = f.action.empty() ? 0 : point_suivant(f.action, k);

    // Language: after the action letter and one separator; no letter when
    // the field is empty or starts with "!".
    const std::string_view g = apres_caracteres(f.action, f.lettre_action == U'!' ? 1 : 2);
    std::size_t l = 0;
    // A field such as "!" after "E!" gives no language letter, as does an action of a single
    // character.
    f.lettre_langue = g.empty() || g[0] == bang ? 0 : point_suivant(g, l);
    return f;
}

CodeAnalyse analyser_code(std::string_view code)
{
    const ChampsCode f = decouper_code(code);
    CodeAnalyse r;
    for (const Statut& st : statuts)
        if (f.statut_connu && f.statut == st.code)
            r.statut = st.libelle;
    r.prix = legende_prix(f.prix);

    // Letters E, T and O give types 1, 2 and 3; any other letter, or none, keeps the 4 of the row
    // with letter 0.
    r.type_action = actions.back().type_action;
    for (const CodeAction& act : actions)
        if (act.lettre != 0 && f.lettre_action == char32_t(act.lettre))
            r.type_action = act.type_action;

    const char32_t lettre_langue = f.lettre_langue;
    // A null letter can only match the row with letter 0, and a listed letter only its own row, so
    // an unlisted letter keeps row 0.
    const Langue* langue = &langues[0]; // any other letter: as E
    for (const Langue& l : langues)
        if (l.lettre == 0 ? lettre_langue == 0 : lettre_langue == char32_t(l.lettre))
            langue = &l;
    r.french_flag_picture = langue->french_flag_picture;
    r.english_flag_picture = langue->english_flag_picture;
    return r;
}

std::optional<ArticlesFiche> trouver_fiche(std::string_view contenu, std::int64_t index)
{
    // Entries past the list's last are never shown, so never looked up.
    if (index < 0 || index >= static_cast<std::int64_t>(bornes::entrees_max))
        return std::nullopt;
    LecteurArticles lecteur(contenu);
    // The count starts at -1 so that the first "@" item makes it 0; the loop stops right after the
    // index-th one, with its name in f.nom.
    std::int64_t compte = -1;
    ArticlesFiche f;
    while (compte < index) {
        if (lecteur.fin())
            return std::nullopt;
        const std::string_view article = lecteur.suivant();
        if (est_entree(article)) {
            ++compte;
            f.nom = article.substr(1);
        }
    }
    // The four items after the name are taken as they come, even one starting with "@"; the end of
    // the file before any of them means no record.
    for (std::string_view* suite : {&f.auteur, &f.code, &f.chemin, &f.descriptif}) {
        if (lecteur.fin())
            return std::nullopt;
        *suite = lecteur.suivant();
    }
    // Every view points into contenu, which must outlive the returned record.
    return f;
}

std::vector<std::string> noms_entrees(std::string_view contenu)
{
    std::vector<std::string> noms;
    LecteurArticles lecteur(contenu);
    // The do-while reads at least one item, so an empty file yields one empty item and no name;
    // the list stops at bornes::entrees_max, the same bound trouver_fiche refuses beyond.
    do {
        const std::string_view article = lecteur.suivant();
        if (est_entree(article))
            noms.push_back(LecteurArticles::decoder_article(article.substr(1)));
    } while (!lecteur.fin() && noms.size() < bornes::entrees_max);
    return noms;
}

FicheAffichee composer_fiche(const ArticlesFiche& articles, std::string_view racine)
{
    FicheAffichee f;
    f.nom = LecteurArticles::decoder_article(articles.nom);
    f.auteur = LecteurArticles::decoder_article(articles.auteur);
    const CodeAnalyse code = analyser_code(LecteurArticles::decoder_article(articles.code));
    f.statut = code.statut;
    f.prix = code.prix;
    f.type_action = code.type_action;
    f.french_flag_picture = code.french_flag_picture;
    f.english_flag_picture = code.english_flag_picture;
    f.chemin_brut = LecteurArticles::decoder_article(articles.chemin);
    // The path item loses its first two characters before racine is put in front: with racine
    // "E:", the item "X:\APPS\A.EXE" launches "E:\APPS\A.EXE".
    f.chemin_relatif = apres_caracteres(f.chemin_brut, 2);
    f.chemin_lancement = std::string(racine) + f.chemin_relatif;
    f.descriptif = LecteurArticles::decoder_article(articles.descriptif);
    return f;
}

} // namespace dalmor
