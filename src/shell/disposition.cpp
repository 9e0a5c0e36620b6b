/*
 * Scales a control's design-pixel geometry into twips for a screen of a given density, and rounds
 * twips back to pixels.
 */
#include "shell/disposition.h"

#include "formats/arrondi.h"

namespace dalmor {

GeometrieTwips ajuster_controle(const DefinitionControle& d, double tpp)
{
    const double f = tpp / twips_par_pixel_design;
    return {d.gauche * f, d.haut * f, d.largeur * f, d.hauteur * f};
}

QRect en_pixels(const GeometrieTwips& g, double tpp)
{
    const auto px = [tpp](double twips) { return entier_pair(twips / tpp); };
    const int gauche = px(g.gauche);
    const int haut = px(g.haut);
    // Size is the difference of rounded edges, so controls that touch in design units share an
    // edge exactly.
    return QRect(gauche, haut, px(g.gauche + g.largeur) - gauche, px(g.haut + g.hauteur) - haut);
}

} // namespace dalmor
