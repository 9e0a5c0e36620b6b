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
    choisir_categorie(ctx, d.secteur);
    return false;
}

// The centre button acts and keeps the window where it is.
bool appui_bouton_central(Contexte& ctx, const DefinitionPartie&)
{
    action_bouton_central(ctx);
    return true;
}

// Declining to install the explorer leaves the window in place too.
bool appui_explorateur(Contexte& ctx, const DefinitionPartie&) { return lancer_explorateur(ctx); }

// ---- pointer over a rectangle of the skin: the three small buttons ----

void ecrire_entree_en_aide(Contexte& ctx, const DefinitionPartie& d)
{
    if (!en_aide(ctx.etat))
        return;
    ctx.vue.montrer(C::button_aide, true);
    afficher_aide(ctx, *d.entree);
}

void survol_quitter(Contexte& ctx, const DefinitionPartie& d)
{
    ctx.vue.montrer(C::button_quitter, true);
    ctx.vue.montrer(C::button_minimize, false);
    ecrire_entree_en_aide(ctx, d);
}

// The help picture writes its own entry once the pointer is over it.
void survol_aide(Contexte& ctx, const DefinitionPartie&)
{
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
    survol_element(ctx, *d.entree, d.id == P::aide ? std::optional<Controle>(C::button_aide) : std::nullopt);
}

// ---- clicks on controls ----

void clic_quitter(Contexte& ctx) { button_quitter_Click(ctx); }
void clic_minimiser(Contexte& ctx) { button_minimize_Click(ctx); }
void clic_aide(Contexte& ctx) { button_aide_Click(ctx); }
void clic_banniere(Contexte& ctx) { ouvrir_url_banniere(ctx); }

// Enter in the list.
void activer_liste(Contexte& ctx, const DefinitionPartie&) { List1_KeyDown(ctx, touche_entree, 0); }

constexpr auto aucune_region = static_cast<std::optional<Region> Regions::*>(nullptr);

constexpr DefinitionPartie secteur(Partie id, int slot, Controle image, EntreeAide entree)
{
    return {id, nullptr, Zone::Secteur, slot, aucune_region, nullptr, image, entree, true,
            appui_secteur, nullptr, nullptr, nullptr, nullptr};
}

constexpr DefinitionPartie affichage(Partie id, const char* nom, Controle c, EntreeAide entree)
{
    return {id, nom, Zone::Controle, 0, aucune_region, nullptr, c, entree, false,
            nullptr, nullptr, nullptr, survol_element_aide, nullptr};
}

const std::array<DefinitionPartie, nb_parties> parties{{
    secteur(P::secteur_1, 1, C::Picture1, E::secteur_1),
    secteur(P::secteur_2, 2, C::Picture2, E::secteur_2),
    secteur(P::secteur_3, 3, C::Picture3, E::secteur_3),
    secteur(P::secteur_4, 4, C::Picture4, E::secteur_4),
    secteur(P::secteur_5, 5, C::Picture5, E::secteur_5),
    secteur(P::secteur_6, 6, C::Picture6, E::secteur_6),
    secteur(P::secteur_7, 7, C::Picture7, E::secteur_7),
    {P::bouton_central, "Bouton central", Zone::Region, 0, &Regions::zone_bouton_central, nullptr,
     C::bouton_rouge_on, E::zone_bouton_central, true, appui_bouton_central, nullptr, nullptr, nullptr, nullptr},
    {P::liste, "Liste des fichiers", Zone::Controle, 0, aucune_region, nullptr, C::List1, E::List1, true,
     nullptr, nullptr, nullptr, survol_element_aide, activer_liste},
    {P::explorateur, "Explorateur du CD", Zone::Region, 0, &Regions::zone_explorateur, nullptr,
     C::button_explore_on, E::zone_explorateur, true, appui_explorateur, nullptr, nullptr, nullptr, nullptr},
    {P::banniere, "Bannière partenaire", Zone::Controle, 0, aucune_region, nullptr, C::Picture9, E::Picture9,
     true, nullptr, clic_banniere, nullptr, survol_element_aide, nullptr},
    {P::aide, "Aide", Zone::Rectangle, 0, aucune_region, zone_aide, C::button_aide, E::button_aide, true,
     nullptr, clic_aide, survol_aide, survol_element_aide, nullptr},
    {P::minimiser, "Réduire", Zone::Rectangle, 0, aucune_region, zone_minimiser, C::button_minimize,
     E::zone_minimiser, true, nullptr, clic_minimiser, survol_minimiser, nullptr, nullptr},
    {P::quitter, "Quitter", Zone::Rectangle, 0, aucune_region, zone_quitter, C::button_quitter,
     E::zone_quitter, true, nullptr, clic_quitter, survol_quitter, nullptr, nullptr},
    affichage(P::categorie, "Catégorie", C::Label_categorie, E::Label_categorie),
    affichage(P::numero, "Numéro du CD", C::label_numero, E::label_numero),
    affichage(P::panneau, "Fiche du programme", C::zone_texte, E::zone_texte),
    // The flag of the record's language: read by the record's sentence and
    // as an image of its own; no help entry, no press.
    {P::drapeau, "Langue", Zone::Controle, 0, aucune_region, nullptr, C::french_flag_picture, std::nullopt, false,
     nullptr, nullptr, nullptr, nullptr, nullptr},
}};

} // namespace

std::span<const DefinitionPartie, nb_parties> table_parties() { return parties; }

const DefinitionPartie& definition(Partie p) { return parties[static_cast<size_t>(p)]; }

const DefinitionPartie* partie_du_controle(Controle c)
{
    for (const DefinitionPartie& d : parties)
        if (d.controle == c && (d.clic || d.survol))
            return &d;
    return nullptr;
}

Partie partie_secteur(int slot) { return static_cast<Partie>(static_cast<int>(P::secteur_1) + slot - 1); }

std::string nom_partie(const DefinitionPartie& d)
{
    if (d.zone == Zone::Secteur)
        return "Rubrique " + std::string(categorie_du_secteur(d.secteur)->titre);
    return d.nom;
}

} // namespace dalmor
