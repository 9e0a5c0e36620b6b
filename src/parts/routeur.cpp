#include "parts/routeur.h"

#include "help/aide.h"
#include "shape/zones.h"

namespace dalmor {

namespace {

// secteur_touche goes back to "none" however the press handling ends, even
// when a called action throws.
class RemiseSecteur {
public:
    explicit RemiseSecteur(Etat& etat) : etat_(etat) {}
    ~RemiseSecteur() { etat_.secteur_touche = aucun_secteur; }
    RemiseSecteur(const RemiseSecteur&) = delete;
    RemiseSecteur& operator=(const RemiseSecteur&) = delete;

private:
    Etat& etat_;
};

bool secteur_valide(int k) { return k >= 1 && k <= 7; }

// The pointer over none of the three small buttons' rectangles.
void survol_peau_nue(Contexte& ctx)
{
    Vue& vue = ctx.vue;
    vue.montrer(Controle::button_quitter, false);
    vue.montrer(Controle::button_minimize, false);
    if (en_aide(ctx.etat)) {
        vue.montrer(Controle::button_aide, true);
        afficher_aide(ctx, EntreeAide::aide_accueil, texte_aide(indication_bouton));
    } else {
        vue.montrer(Controle::button_aide, false);
    }
}

} // namespace

void Form_MouseDown(Contexte& ctx, float X, float Y)
{
    RemiseSecteur remise(ctx.etat);
    const Point p = position_region(X, Y, ctx.plateforme.twips_par_pixel());
    const bool aide = en_aide(ctx.etat);

    // The centre button, then the lens: their presses act (not in help mode).
    for (const DefinitionPartie& d : table_parties())
        if (d.zone == Zone::Region && !aide && dans(ctx.regions.*d.region, p) && d.appui(ctx, d))
            return;

    chercher_secteur(ctx, p);
    if (!aide) {
        const int16_t k = ctx.etat.secteur_touche;
        if (secteur_valide(k)) {
            const DefinitionPartie& d = definition(partie_secteur(k));
            d.appui(ctx, d);
        } else {
            ctx.etat.secteur_touche = aucun_secteur;
        }
    }

    // Everything else on the skin is the handle that drags the window.
    ctx.vue.deplacer_fenetre();
}

void survol_fenetre(Contexte& ctx, float X, float Y)
{
    Vue& vue = ctx.vue;
    const bool aide = en_aide(ctx.etat);
    const double tpp = ctx.plateforme.twips_par_pixel();
    const PointReel reelle = position_reelle(X, Y, tpp);
    const Point entiere = position_region(X, Y, tpp);

    // 1. The three small buttons' rectangles: the first that holds the pointer.
    const DefinitionPartie* rectangle = nullptr;
    for (const DefinitionPartie& d : table_parties())
        if (d.zone == Zone::Rectangle && d.rectangle().contient(reelle)) {
            rectangle = &d;
            break;
        }
    if (rectangle)
        rectangle->survol_peau(ctx, *rectangle);
    else
        survol_peau_nue(ctx);

    // 2. The regions of the skin write their entry in help mode.
    for (const DefinitionPartie& d : table_parties())
        if (d.zone == Zone::Region && dans(ctx.regions.*d.region, entiere) && aide) {
            vue.montrer(Controle::button_aide, true);
            afficher_aide(ctx, *d.entree);
        }

    // 3. The sector under the pointer, lit only in help mode.
    chercher_secteur(ctx, entiere);
    if (aide) {
        const int s = ctx.etat.secteur_touche;
        if (secteur_valide(s)) {
            for (int i = 1; i <= 7; ++i)
                vue.montrer(image_secteur(i), i == s);
            afficher_aide(ctx, *definition(partie_secteur(s)).entree);
        } else {
            ctx.etat.secteur_touche = aucun_secteur;
            cacher_secteurs(ctx);
        }
    }

    // Nothing is under the pointer between events.
    ctx.etat.secteur_touche = aucun_secteur;
}

void pointeur_sorti(Contexte& ctx)
{
    // One pixel above and left of the window: no rectangle, region or sector.
    const auto hors = static_cast<float>(-ctx.plateforme.twips_par_pixel());
    survol_fenetre(ctx, hors, hors);
}

void clic_controle(Contexte& ctx, Controle c)
{
    if (const DefinitionPartie* d = partie_du_controle(c); d && d->clic)
        d->clic(ctx);
}

void survol_controle(Contexte& ctx, Controle c)
{
    if (const DefinitionPartie* d = partie_du_controle(c); d && d->survol)
        d->survol(ctx, *d);
}

void survol_clavier(Contexte& ctx, Partie p)
{
    if (!en_aide(ctx.etat))
        return;
    const DefinitionPartie& d = definition(p);
    switch (d.zone) {
    case Zone::Rectangle:
        d.survol_peau(ctx, d);
        cacher_secteurs(ctx);
        // The lit help picture then writes its entry itself, once under the pointer.
        if (d.survol)
            d.survol(ctx, d);
        break;
    case Zone::Region:
        // In the pointer pass's order: the home entry, the part's own, then
        // no sector lit.
        survol_peau_nue(ctx);
        ctx.vue.montrer(Controle::button_aide, true);
        afficher_aide(ctx, *d.entree);
        cacher_secteurs(ctx);
        break;
    case Zone::Secteur:
        survol_peau_nue(ctx);
        for (int i = 1; i <= 7; ++i)
            ctx.vue.montrer(image_secteur(i), i == d.secteur);
        afficher_aide(ctx, *d.entree);
        break;
    case Zone::Controle:
        if (d.survol)
            d.survol(ctx, d);
        break;
    }
}

void activer(Contexte& ctx, Partie p)
{
    const DefinitionPartie& d = definition(p);
    if (d.activer)
        d.activer(ctx, d);
    else if (d.appui) {
        // Help mode suspends the presses on the skin's parts.
        if (!en_aide(ctx.etat))
            d.appui(ctx, d);
    } else if (d.clic)
        d.clic(ctx);
}

} // namespace dalmor
