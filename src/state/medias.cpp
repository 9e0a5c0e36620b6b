/*
 * Turns media paths into full paths under the program's folder and plays the four sound cues, each
 * as the sound folder plus its file name.
 */
#include "state/medias.h"

#include "formats/arbre_media.h"

namespace dalmor {

std::string chemin_media(const Plateforme& plateforme, std::string_view relatif)
{
    const std::string racine = plateforme.dossier_programme();
    // A root ending in either separator, such as a drive root, takes the path as is; any other
    // root gets a backslash between them.
    if (racine.ends_with('/') || racine.ends_with('\\'))
        return racine + std::string(relatif);
    return racine + '\\' + std::string(relatif);
}

namespace {
void jouer(Contexte& ctx, std::string_view fichier)
{
    ctx.plateforme.jouer_son(chemin_media(ctx.plateforme, std::string(arbre_media::dossier_sons) + std::string(fichier)));
}
} // namespace

void son_sortie_a(Contexte& ctx) { jouer(ctx, arbre_media::son_sortie_a); }
void son_sortie_b(Contexte& ctx) { jouer(ctx, arbre_media::son_sortie_b); }
void son_tick(Contexte& ctx) { jouer(ctx, arbre_media::son_tick); }
void son_tick2(Contexte& ctx) { jouer(ctx, arbre_media::son_tick2); }

} // namespace dalmor
