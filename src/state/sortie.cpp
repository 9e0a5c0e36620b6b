#include "state/sortie.h"

#include "state/medias.h"

namespace dalmor {

void sortie_interface(Contexte& ctx)
{
    ctx.etat.sortie_lancee = true;
    son_sortie_a(ctx);
    ctx.vue.fenetre_cacher();
    // The window is gone for the reader: a start while the exit cue plays
    // opens a new interface rather than the "already started" box.
    ctx.plateforme.rendre_instance();
    son_sortie_b(ctx);
    ctx.regions.liberer(ctx.regions.region_fenetre, "region_fenetre");
}

void reduire_fenetre(Contexte& ctx)
{
    ctx.vue.montrer(Controle::button_minimize, false);
    ctx.vue.fenetre_minimiser();
    son_sortie_b(ctx);
}

void button_quitter_Click(Contexte& ctx)
{
    if (en_aide(ctx.etat))
        return;
    sortie_interface(ctx);
    // Ending at once would cut the cue off before a sound is heard.
    ctx.plateforme.attendre_son(attente_sortie_max_ms);
    ctx.plateforme.terminer_processus();
}

void button_minimize_Click(Contexte& ctx)
{
    if (en_aide(ctx.etat))
        return;
    reduire_fenetre(ctx);
}

bool alt_f4_fenetre(Contexte& ctx, int code, int shift)
{
    if (!est_alt_f4(code, shift))
        return false;
    sortie_interface(ctx);
    return true;
}

void Form_Unload(Contexte& ctx)
{
    Regions& r = ctx.regions;
    r.liberer(r.region_fenetre, "region_fenetre");
    for (int i = 1; i <= 7; ++i)
        r.liberer(r.secteurs[static_cast<size_t>(i)], "secteurs(" + std::to_string(i) + ")");
    r.liberer(r.zone_bouton_central, "zone_bouton_central");
    r.liberer(r.zone_explorateur, "zone_explorateur");
}

} // namespace dalmor

namespace dalmor {

void fermeture_par_le_systeme(Contexte& ctx)
{
    if (ctx.etat.sortie_lancee)
        fermeture_fenetre(ctx);
    else
        Form_Unload(ctx);
}

void fermeture_fenetre(Contexte& ctx)
{
    if (!ctx.etat.sortie_lancee)
        sortie_interface(ctx);
    Form_Unload(ctx);
    ctx.plateforme.attendre_son(attente_sortie_max_ms);
}

} // namespace dalmor
