#include "state/medias.h"

namespace dalmor {

QString chemin_media(const Plateforme& plateforme, const QString& relatif)
{
    const QString racine = plateforme.dossier_programme();
    if (racine.endsWith(QLatin1Char('/')) || racine.endsWith(QLatin1Char('\\')))
        return racine + relatif;
    return racine + QLatin1Char('\\') + relatif;
}

namespace {
void jouer(Contexte& ctx, const char* fichier)
{
    ctx.plateforme.jouer_son(
        chemin_media(ctx.plateforme, QStringLiteral("zelvo\\interface\\sons\\") + QLatin1String(fichier)));
}
} // namespace

void son_sortie_a(Contexte& ctx) { jouer(ctx, "sortiea.wav"); }
void son_sortie_b(Contexte& ctx) { jouer(ctx, "sortieb.wav"); }
void son_tick(Contexte& ctx) { jouer(ctx, "tick.wav"); }
void son_tick2(Contexte& ctx) { jouer(ctx, "tick2.wav"); }

} // namespace dalmor
