/*
 * Computes a control's window rectangle from its design row, adding the places of its containers
 * one level at a time.
 */
#include "state/place.h"

#include "formats/arrondi.h"

#include <cmath>

namespace dalmor {

Rectangle place_controle(Controle c, double tpp)
{
    if (!(tpp > 0) || !std::isfinite(tpp))
        tpp = twips_par_pixel_design;
    const DefinitionControle& d = definition(c);
    // The design twips in the screen's own twips, then in its pixels.
    const double f = tpp / twips_par_pixel_design;
    const double gauche = d.gauche * f, haut = d.haut * f;
    const auto pixel = [tpp](double twips) { return entier_pair(twips / tpp); };
    Rectangle r{pixel(gauche), pixel(haut), 0, 0};
    // Width and height are differences of rounded edges, so an edge shared by two controls lands
    // on one pixel; e.g. at 12 twips per pixel, a left of 30 twips scales to 24 and becomes pixel
    // 2.
    r.largeur = pixel(gauche + d.largeur * f) - r.x;
    r.hauteur = pixel(haut + d.hauteur * f) - r.y;
    if (d.conteneur) {
        const Rectangle conteneur = place_controle(*d.conteneur, tpp);
        r.x += conteneur.x;
        r.y += conteneur.y;
    }
    return r;
}

} // namespace dalmor
