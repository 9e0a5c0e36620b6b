/*
 * Lists, sorts and rotates the partner banners, and opens the target of the one on show.
 * lister_fichiers fills slots 1..nb_pub of etat.liste_pub; demarrer_rotation sorts them, shows
 * slot 1 and starts Timer1, whose handler shows each next slot and goes back to 1 at an empty or
 * out-of-range one. After each show index_pub names the next slot, so the banner on screen is
 * index_pub - 1, the key cible_banniere_montree reads.
 */
#include "banners/banniere.h"

#include "formats/arbre_media.h"
#include "formats/bannieres.h"
#include "formats/profil.h"
#include "platform/ouverture.h"
#include "state/medias.h"

#include <algorithm>

namespace dalmor {

std::string dossier_bannieres(const Plateforme& plateforme)
{
    return chemin_media(plateforme, arbre_media::dossier_bannieres);
}

std::string motif_bannieres(const Plateforme& plateforme)
{
    return chemin_media(plateforme, arbre_media::motif_bannieres);
}

void lister_fichiers(Contexte& ctx, std::string_view motif)
{
    Etat& e = ctx.etat;
    // Every slot is emptied, so a shorter listing leaves no stale name for Timer1_Timer to reach.
    for (std::string& slot : e.liste_pub)
        slot.clear();
    e.nb_pub = 0;

    std::vector<std::string> noms = fichiers_du_motif(motif);
    // Beyond 20 files the first 20 in sorted order are kept, so that the keys
    // of the banner targets keep following the order the user sees.
    if (noms.size() > static_cast<std::size_t>(nb_max_pub)) {
        std::sort(noms.begin(), noms.end(), avant_banniere);
        noms.resize(nb_max_pub);
    }
    for (const std::string& nom : noms) {
        ++e.nb_pub;
        e.liste_pub[static_cast<size_t>(e.nb_pub)] = nom;
    }
}

void tri_rapide(std::array<std::string, 21>& tableau, int bas, int haut)
{
    // The range is inclusive and clamped to the array: (3, 10) sorts indices 3 to 10, and (1, 0),
    // as with nothing listed, changes nothing.
    bas = std::max(bas, 0);
    haut = std::min(haut, static_cast<int>(tableau.size()) - 1);
    if (haut <= bas)
        return;
    std::sort(tableau.begin() + bas, tableau.begin() + haut + 1, avant_banniere);
}

void afficher_banniere(Contexte& ctx)
{
    Etat& e = ctx.etat;
    std::string nom;
    if (e.index_pub >= 1 && e.index_pub <= nb_max_pub)
        nom = e.liste_pub[static_cast<size_t>(e.index_pub)];
    // With an empty slot this is the folder itself, which the view shows as nothing.
    e.fichier_pub = dossier_bannieres(ctx.plateforme) + nom;
    ctx.vue.banniere(e.fichier_pub);
}

void demarrer_rotation(Contexte& ctx)
{
    Etat& e = ctx.etat;
    e.index_pub = 1;
    lister_fichiers(ctx, motif_bannieres(ctx.plateforme));
    tri_rapide(e.liste_pub, 1, e.nb_pub);
    afficher_banniere(ctx);
    e.index_pub = 2;
    ctx.vue.minuterie_activer(Minuterie::Timer1, true);
}

void Timer1_Timer(Contexte& ctx)
{
    Etat& e = ctx.etat;
    // Slots past the listing are empty, so with three banners the tick at index 4 shows slot 1
    // again.
    if (e.index_pub > nb_max_pub || e.index_pub < 1
        || e.liste_pub[static_cast<size_t>(e.index_pub)].empty())
        e.index_pub = 1;
    afficher_banniere(ctx);
    ++e.index_pub;
}

void ouvrir_url_banniere(Contexte& ctx)
{
    if (en_aide(ctx.etat))
        return;
    son_tick(ctx);
    if (const std::string cible = cible_banniere_montree(ctx); !cible.empty())
        lancer_fichier(ctx.plateforme, cible);
}

std::string cible_banniere_montree(const Contexte& ctx)
{
    // The banner on show is the slot before the one shown next.
    const std::string cle = std::to_string(ctx.etat.index_pub - 1);
    const std::string valeur = lire_profil(arbre_media::section_urls, cle, arbre_media::defaut_url, ctx.etat.chemin_ini);
    // A missing key reads as the default, which means there is nothing to open.
    if (valeur == arbre_media::defaut_url)
        return {};
    return cible_banniere(valeur, ctx.plateforme.racine_lecteur());
}

} // namespace dalmor
