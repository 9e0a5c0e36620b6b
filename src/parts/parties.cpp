/*
 * Holds the one table of parts, indexed by Partie, and the handlers its rows point to. Sector rows
 * and display rows come from two constexpr helpers; the other rows are written out with designated
 * initialisers. The handlers wrap the interface's own actions. Presses report whether the press
 * ends there, and hover handlers switch the small buttons' lit pictures and, in help mode, write
 * help entries. definition() indexes the array by enum value, so the rows must stay in the enum's
 * order.
 */
#include "parts/parties.h"

#include "banners/banniere.h"
#include "catalogue/catalogue.h"
#include "formats/fiche.h"
#include "help/aide.h"
#include "shape/explorateur.h"
#include "shape/zones.h"
#include "state/sortie.h"
#include "state/touches.h"

namespace dalmor {

namespace {

using C = Controle;
using E = EntreeAide;
using P = Partie;

// ---- press on the skin ----

bool appui_secteur(Contexte& ctx, const DefinitionPartie& d)
{
    // Chooses the category, then returns false: the press does not end here and may go on to drag
    // the window.
    choisir_categorie(ctx, d.secteur);
    return false;
}

// The centre button acts and keeps the window where it is.
bool appui_bouton_central(Contexte& ctx, const DefinitionPartie&)
{
    action_bouton_central(ctx);
    // True means the press ends on the button and the window is not dragged.
    return true;
}

// Declining to install the explorer leaves the window in place too.
bool appui_explorateur(Contexte& ctx, const DefinitionPartie&) { return lancer_explorateur(ctx); }

// ---- pointer over a rectangle of the skin: the three small buttons ----

void ecrire_entree_en_aide(Contexte& ctx, const DefinitionPartie& d)
{
    // Outside help mode, hovering only switches pictures. In help mode the help picture is lit and
    // the part's entry written, so every caller needs a row with an entry.
    if (!en_aide(ctx.etat))
        return;
    ctx.vue.montrer(C::button_aide, true);
    afficher_aide(ctx, *d.entree);
}

void survol_quitter(Contexte& ctx, const DefinitionPartie& d)
{
    // Lights quit and dims minimise; the help picture is left to ecrire_entree_en_aide, which
    // lights it only in help mode.
    ctx.vue.montrer(C::button_quitter, true);
    ctx.vue.montrer(C::button_minimize, false);
    ecrire_entree_en_aide(ctx, d);
}

// The help picture writes its own entry once the pointer is over it.
void survol_aide(Contexte& ctx, const DefinitionPartie&)
{
    // Only the help picture lights, with no entry written here.
    ctx.vue.montrer(C::button_quitter, false);
    ctx.vue.montrer(C::button_minimize, false);
    ctx.vue.montrer(C::button_aide, true);
}

void survol_minimiser(Contexte& ctx, const DefinitionPartie& d)
{
    ctx.vue.montrer(C::button_quitter, false);
    ctx.vue.montrer(C::button_minimize, true);
    ctx.vue.montrer(C::button_aide, false);
    ecrire_entree_en_aide(ctx, d);
}

// ---- pointer over a control with its own help entry ----

void survol_element_aide(Contexte& ctx, const DefinitionPartie& d)
{
    // Only the help part passes its picture to survol_element; every other part passes none.
    survol_element(ctx, *d.entree, d.id == P::aide ? std::optional<Controle>(C::button_aide) : std::nullopt);
}

// ---- clicks on controls ----

void clic_quitter(Contexte& ctx) { button_quitter_Click(ctx); }
void clic_minimiser(Contexte& ctx) { button_minimize_Click(ctx); }
void clic_aide(Contexte& ctx) { button_aide_Click(ctx); }
void clic_banniere(Contexte& ctx) { ouvrir_url_banniere(ctx); }

// Enter in the list.
void activer_liste(Contexte& ctx, const DefinitionPartie&) { List1_KeyDown(ctx, touche_entree, 0); }

// A sector row has no nom, because nom_partie names it from its category. Its picture is the row's
// control, and it takes the focus at all times.
constexpr DefinitionPartie secteur(Partie id, int slot, Controle image, EntreeAide entree)
{
    return {.id = id, .zone = Zone::Secteur, .secteur = slot, .controle = image, .entree = entree,
            .focalisable = true, .appui = appui_secteur};
}

// Displays only react to hovering. They are not focusable themselves, and focus.h lets them take
// the focus in help mode through their entry.
constexpr DefinitionPartie affichage(Partie id, const char* nom, Controle c, EntreeAide entree)
{
    return {.id = id, .nom = nom, .zone = Zone::Controle, .controle = c, .entree = entree,
            .focalisable = false, .survol = survol_element_aide};
}

// Row i must have id i, since definition() indexes this array by the enum's value.
const std::array<DefinitionPartie, nb_parties> parties{{
    secteur(P::secteur_1, 1, C::Picture1, E::secteur_1),
    secteur(P::secteur_2, 2, C::Picture2, E::secteur_2),
    secteur(P::secteur_3, 3, C::Picture3, E::secteur_3),
    secteur(P::secteur_4, 4, C::Picture4, E::secteur_4),
    secteur(P::secteur_5, 5, C::Picture5, E::secteur_5),
    secteur(P::secteur_6, 6, C::Picture6, E::secteur_6),
    secteur(P::secteur_7, 7, C::Picture7, E::secteur_7),
    {.id = P::bouton_central, .nom = "Bouton central", .zone = Zone::Region, .region = &Regions::zone_bouton_central,
     .controle = C::bouton_rouge_on, .entree = E::zone_bouton_central, .focalisable = true,
     .appui = appui_bouton_central},
    {.id = P::liste, .nom = "Liste des fichiers", .zone = Zone::Controle,
     .controle = C::List1, .entree = E::List1, .focalisable = true,
     .survol = survol_element_aide, .activer = activer_liste},
    {.id = P::explorateur, .nom = "Explorateur du CD", .zone = Zone::Region, .region = &Regions::zone_explorateur,
     .controle = C::button_explore_on, .entree = E::zone_explorateur, .focalisable = true,
     .appui = appui_explorateur},
    {.id = P::banniere, .nom = "Bannière partenaire", .zone = Zone::Controle,
     .controle = C::Picture9, .entree = E::Picture9, .focalisable = true,
     .clic = clic_banniere, .survol = survol_element_aide},
    {.id = P::aide, .nom = "Aide", .zone = Zone::Rectangle, .rectangle = zone_aide,
     .controle = C::button_aide, .entree = E::button_aide, .focalisable = true,
     .clic = clic_aide, .survol_peau = survol_aide, .survol = survol_element_aide},
    {.id = P::minimiser, .nom = "Réduire", .zone = Zone::Rectangle, .rectangle = zone_minimiser,
     .controle = C::button_minimize, .entree = E::zone_minimiser, .focalisable = true,
     .clic = clic_minimiser, .survol_peau = survol_minimiser},
    {.id = P::quitter, .nom = "Quitter", .zone = Zone::Rectangle, .rectangle = zone_quitter,
     .controle = C::button_quitter, .entree = E::zone_quitter, .focalisable = true,
     .clic = clic_quitter, .survol_peau = survol_quitter},
    affichage(P::categorie, "Catégorie", C::Label_categorie, E::Label_categorie),
    affichage(P::numero, "Numéro du CD", C::label_numero, E::label_numero),
    affichage(P::panneau, "Fiche du programme", C::zone_texte, E::zone_texte),
    // The flag of the record's language: read by the record's sentence and
    // as an image of its own; no help entry, no press.
    {.id = P::drapeau, .nom = "Langue", .zone = Zone::Controle,
     .controle = C::french_flag_picture, .focalisable = false},
}};

} // namespace

std::span<const DefinitionPartie, nb_parties> table_parties() { return parties; }

// Indexes by enum value with no range check.
const DefinitionPartie& definition(Partie p) { return parties[static_cast<size_t>(p)]; }

const DefinitionPartie* partie_du_controle(Controle c)
{
    // Returns the first row whose control matches and has a click or hover handler. Sector
    // pictures and the flag have neither, so their controls map to no part.
    for (const DefinitionPartie& d : parties)
        if (d.controle == c && (d.clic || d.survol))
            return &d;
    return nullptr;
}

// Slot 1 gives secteur_1 and slot 3 gives secteur_3. The slot is not checked against 1..7.
Partie partie_secteur(int slot) { return static_cast<Partie>(static_cast<int>(P::secteur_1) + slot - 1); }

std::string nom_partie(const DefinitionPartie& d)
{
    // A sector is named "Rubrique " followed by its category's title; any other part uses its
    // table name.
    if (d.zone == Zone::Secteur)
        return "Rubrique " + std::string(categorie_du_secteur(d.secteur)->titre);
    return d.nom;
}

} // namespace dalmor
