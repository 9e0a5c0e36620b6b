#include "help/aide.h"

#include "catalogue/catalogue.h"
#include "formats/fiche.h"
#include "state/touches.h"

#include <optional>
#include <string>

namespace dalmor {

std::string texte_aide(std::string_view texte)
{
    return std::string(texte);
}

namespace {

// How each source enters help mode: the exit hint it leaves on the home entry.
struct EntreeParSource {
    SourceAide source;
    std::string_view indication;
};
constexpr std::array<EntreeParSource, 2> entrees_par_source{{
    {SourceAide::BoutonAide, indication_bouton},
    {SourceAide::F1, indication_f1},
}};

// How each source leaves help mode: the step that differs between them.
struct SortieParSource {
    SourceAide source;
    bool cacher_zone_texte;
};
constexpr std::array<SortieParSource, 3> sorties_par_source{{
    {.source = SourceAide::BoutonAide, .cacher_zone_texte = true},
    {.source = SourceAide::F1, .cacher_zone_texte = false},
    {.source = SourceAide::Echap, .cacher_zone_texte = false},
}};

// Out of help mode the wheel shows the current category, and only it: a
// sector left lit from the pointer's last pass would take the presses on it
// and do nothing.
void allumer_categorie_courante(Contexte& ctx)
{
    const std::optional<int16_t>& numero = ctx.etat.categorie_en_cours;
    const int courant = numero ? secteur_de_categorie(*numero) : 0;
    for (int i = 1; i <= 7; ++i)
        ctx.vue.montrer(image_secteur(i), i == courant);
}

// The window help mode leaves works at once: the current category's title,
// list and record come back, as the lit sector and the centre button already
// say, the same after each way out. Otherwise the list stays empty and the lit sector, covered by its
// picture, cannot be pressed to fill it again.
void rendre_categorie_courante(Contexte& ctx)
{
    const std::optional<int16_t>& numero = ctx.etat.categorie_en_cours;
    const Categorie* cat = numero ? categorie_du_secteur(secteur_de_categorie(*numero)) : nullptr;
    if (!cat)
        return;
    ctx.vue.legende(Controle::Label_categorie, std::string(cat->titre));
    charger_liste(ctx);
    afficher_fiche(ctx);
    // Whichever way help mode was left, the record the centre button and
    // Enter act on shows, its entry highlighted: the help button's hidden
    // panel would leave a launch target nobody sees.
    if (ctx.etat.index_fiche >= 0) {
        ctx.vue.montrer(Controle::zone_texte, true);
        ctx.vue.liste_choisir(ctx.etat.index_fiche);
    }
}

} // namespace

void afficher_aide(Contexte& ctx, EntreeAide entree, const std::string& indication)
{
    const DefinitionAide& d = definition_aide(entree);
    if (d.accueil)
        ctx.vue.liste_vider();
    for (size_t i = 0; i < labels_aide.size(); ++i) {
        const TexteAide& t = d.textes[i];
        if (!t)
            continue;
        std::string texte = texte_aide(*t);
        if (d.accueil && labels_aide[i] == Controle::label_descriptif)
            texte += "\n\n" + indication;
        ctx.vue.legende(labels_aide[i], texte);
    }
}

void entrer_aide(Contexte& ctx, SourceAide source)
{
    // Esc has no way in: it takes the button's hint if ever asked to.
    std::string_view indication = indication_bouton;
    for (const auto& e : entrees_par_source)
        if (e.source == source)
            indication = e.indication;

    ctx.etat.mode_aide = 1;
    ctx.vue.pointeur(Pointeur::aide);
    ctx.vue.montrer(Controle::button_aide, true);
    ctx.vue.montrer(Controle::zone_texte, true);
    afficher_aide(ctx, EntreeAide::aide_accueil, texte_aide(indication));
    cacher_secteurs(ctx);
}

void sortir_aide(Contexte& ctx, SourceAide source)
{
    const SortieParSource* s = &sorties_par_source.back();
    for (const auto& e : sorties_par_source)
        if (e.source == source)
            s = &e;

    ctx.vue.pointeur(Pointeur::icone);
    ctx.etat.mode_aide = 0;
    ctx.vue.montrer(Controle::button_aide, false);
    ctx.vue.liste_vider();
    for (Controle label : labels_aide)
        ctx.vue.legende(label, std::string());
    if (s->cacher_zone_texte)
        ctx.vue.montrer(Controle::zone_texte, false);
    allumer_categorie_courante(ctx);
    rendre_categorie_courante(ctx);
}

void button_aide_Click(Contexte& ctx)
{
    if (en_aide(ctx.etat))
        sortir_aide(ctx, SourceAide::BoutonAide);
    else
        entrer_aide(ctx, SourceAide::BoutonAide);
}

void aide_touche_fenetre(Contexte& ctx, int code, int /*shift: not looked at*/)
{
    if (code == touche_f1) {
        if (en_aide(ctx.etat))
            sortir_aide(ctx, SourceAide::F1);
        else
            entrer_aide(ctx, SourceAide::F1);
    }
    // Tested on the same event after F1; F1 cannot also be Esc.
    if (code == touche_echap && en_aide(ctx.etat))
        sortir_aide(ctx, SourceAide::Echap);
}

void survol_element(Contexte& ctx, EntreeAide entree, std::optional<Controle> se_montrer)
{
    if (!en_aide(ctx.etat))
        return;
    if (se_montrer)
        ctx.vue.montrer(*se_montrer, true);
    afficher_aide(ctx, entree);
}

void cacher_secteurs(Contexte& ctx)
{
    for (int i = 1; i <= 7; ++i)
        ctx.vue.montrer(image_secteur(i), false);
}

} // namespace dalmor
