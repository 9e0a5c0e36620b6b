#include "state/medias.h"

namespace dalmor {

std::string chemin_media(const Plateforme& plateforme, std::string_view relatif)
{
    const std::string racine = plateforme.dossier_programme();
    if (racine.ends_with('/') || racine.ends_with('\\'))
        return racine + std::string(relatif);
    return racine + '\\' + std::string(relatif);
}

namespace {
void jouer(Contexte& ctx, const char* fichier)
{
    ctx.plateforme.jouer_son(
        chemin_media(ctx.plateforme, std::string("zelvo\\interface\\sons\\") + fichier));
}
} // namespace

void son_sortie_a(Contexte& ctx) { jouer(ctx, "sortiea.wav"); }
void son_sortie_b(Contexte& ctx) { jouer(ctx, "sortieb.wav"); }
void son_tick(Contexte& ctx) { jouer(ctx, "tick.wav"); }
void son_tick2(Contexte& ctx) { jouer(ctx, "tick2.wav"); }

} // namespace dalmor
