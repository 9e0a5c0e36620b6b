#include "dispatch.h"

#include "catalogue.h"
#include "zones.h"

namespace dalmor {

namespace {

constexpr int16_t aucun_secteur = 8;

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

} // namespace

void Form_MouseDown(Contexte& ctx, float X, float Y)
{
    RemiseSecteur remise(ctx.etat);
    const QPoint p = position_region(X, Y, ctx.plateforme.twips_par_pixel());
    const bool aide = ctx.etat.mode_aide == 1;

    // The centre button acts and keeps the window where it is.
    if (dans(ctx.regions.zone_bouton_central, p) && !aide) {
        action_bouton_central(ctx);
        return;
    }

    // Declining to install the explorer leaves the window in place too.
    if (dans(ctx.regions.zone_explorateur, p) && !aide) {
        if (lancer_explorateur(ctx))
            return;
    }

    chercher_secteur(ctx, p);
    if (!aide) {
        const int16_t k = ctx.etat.secteur_touche;
        if (k >= 1 && k <= 7)
            choisir_categorie(ctx, k);
        else
            ctx.etat.secteur_touche = aucun_secteur;
    }

    // Everything else on the skin is the handle that drags the window.
    ctx.vue.deplacer_fenetre();
}

} // namespace dalmor
