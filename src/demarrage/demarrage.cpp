/*
 * Starts the interface in a fixed order. Form_Load scales the layout and window outline to the
 * screen's twips per pixel, shows the wait pointer, and reads the issue number, banner period and
 * credit line from the media tree's ini file through lire_profil. A credit line that does not
 * match, or an earlier running instance, shows a message, ends the process and returns false
 * before any sound or window. Otherwise it may warn about a small screen, then plays the start
 * sound, shows the window, restores the pointer, builds the hot areas and starts the banner
 * rotation. intervalle_bannieres turns the period text into milliseconds for Timer1.
 */
#include "demarrage/demarrage.h"

#include "banners/banniere.h"
#include "formats/arbre_media.h"
#include "formats/arrondi.h"
#include "formats/profil.h"
#include "shape/forme.h"
#include "shape/zones.h"
#include "state/medias.h"
#include "formats/texte.h"

#include <charconv>
#include <cmath>

namespace dalmor {

std::optional<int> intervalle_bannieres(std::string_view duree, const Nombres& locale)
{
    // Digits with an optional sign and the locale's decimal separator, as a
    // person types them; no thousands separators, no other notation.
    std::string texte(rogner(duree));
    const std::string& virgule = locale.separateur_decimal;
    // Under any other separator, a "." is refused, so "2.5" fails under ",". The first occurrence
    // of the locale separator, whatever its byte length, is replaced with "." so that from_chars
    // can read the number.
    if (virgule != ".") {
        if (texte.find('.') != std::string::npos)
            return std::nullopt;
        if (const auto pos = texte.find(virgule); !virgule.empty() && pos != std::string::npos)
            texte = texte.substr(0, pos) + '.' + texte.substr(pos + virgule.size());
    }
    double secondes = 0;
    const char* fin = texte.data() + texte.size();
    // std::from_chars does not accept a leading "+", so it is skipped: "+4" gives 4000. Text
    // trimmed by rogner, such as " 3 ", gives 3000.
    const char* debut = texte.data() + (texte.starts_with('+') ? 1 : 0);
    const auto [ou, erreur] = std::from_chars(debut, fin, secondes);
    // Rejects an empty text, unparsed trailing characters ("0x10" stops after the "0"), an
    // out-of-range value ("1e400"), and "inf" or "nan".
    if (texte.empty() || erreur != std::errc() || ou != fin || !std::isfinite(secondes))
        return std::nullopt;
    // In the tests, 0.0005 s gives 0, 0.0015 s gives 2 and 65.5345 s gives 65534: a half goes to
    // the even neighbour.
    const double ms = arrondi_pair(secondes * 1000.0);
    // Accepts 0 to 65535 ms. "65.535" passes; "65.536", "70" and "-1" return nothing, which leaves
    // Timer1 at its previous interval.
    if (ms < 0 || ms > 65535)
        return std::nullopt;
    return static_cast<int>(ms);
}

bool Form_Load(Contexte& ctx, const Nombres& locale)
{
    Vue& vue = ctx.vue;
    Plateforme& plateforme = ctx.plateforme;
    // Twips per pixel of the current screen. The design ratio against twips_par_pixel_design
    // scales both the layout and the outline.
    const double tpp = plateforme.twips_par_pixel();

    // 1. Layout scaling.
    if (tpp / twips_par_pixel_design != 0)
        vue.disposer(tpp);

    // 2. Window outline.
    const float echelle = static_cast<float>(tpp / twips_par_pixel_design);
    vue.fenetre_appliquer_forme(creer_forme(ctx, echelle, echelle, 0, 0));

    // 3, 4, 5.
    vue.pointeur(Pointeur::attente);
    ctx.etat.secteur_touche = aucun_secteur;
    // Every later lire_profil call reads from this path, so it must be set before them.
    ctx.etat.chemin_ini = chemin_media(plateforme, arbre_media::ini);

    // 6. Issue number.
    vue.legende(Controle::label_numero,
                lire_profil(arbre_media::section_numero, arbre_media::cle_numero, "", ctx.etat.chemin_ini));

    // 7. Banner period.
    const std::string duree = lire_profil(arbre_media::section_duree, arbre_media::cle_duree, "", ctx.etat.chemin_ini);
    // An invalid period leaves Timer1's interval unchanged.
    if (const auto ms = intervalle_bannieres(duree, locale))
        vue.minuterie_intervalle(Minuterie::Timer1, *ms);

    // 8. The credit line.
    const std::string credit = lire_profil(arbre_media::section_auteurs, arbre_media::cle_credit, "", ctx.etat.chemin_ini, 0);
    // The credit must match exactly. A missing file, a missing section, a changed line and a
    // longer line that begins with the expected text all fail this test.
    if (credit != arbre_media::ligne_credit) {
        vue.pointeur(Pointeur::defaut);
        plateforme.message("Le fichier interface.ini du CD Zelvo est absent ou a été modifié.", "",
                           Icone::Erreur, Boutons::Ok);
        plateforme.terminer_processus();
        return false;
    }

    // 9. Single instance.
    if (plateforme.instance_precedente()) {
        vue.pointeur(Pointeur::defaut);
        plateforme.message("Le CD Zelvo a déjà été lancé", "L'interface est déjà lancée",
                           Icone::Avertissement, Boutons::Ok);
        plateforme.terminer_processus();
        return false;
    }

    // 10. Screen size.
    const TailleReelle ecran = plateforme.ecran_twips();
    // The screen size is converted from twips to pixels: the width as a float, the height rounded
    // by entier_pair to an int16_t.
    ctx.etat.largeur_ecran = static_cast<float>(ecran.largeur / tpp);
    ctx.etat.hauteur_ecran = static_cast<int16_t>(entier_pair(ecran.hauteur / tpp));
    // Below 800 pixels wide or 600 high, only a warning is shown and start-up goes on. For
    // example, 1024x576 warns because of its height alone.
    if (ctx.etat.largeur_ecran < 800 || ctx.etat.hauteur_ecran < 600)
        plateforme.message("Zelvo est prévu pour une résolution minimum de 800x600 pixels sous Windows",
                           "Erreur !", Icone::Erreur, Boutons::Ok);

    // 11 to 15.
    son_sortie_a(ctx);
    vue.fenetre_montrer();
    vue.pointeur(Pointeur::defaut);
    creer_zones(ctx);
    demarrer_rotation(ctx);
    return true;
}

} // namespace dalmor
