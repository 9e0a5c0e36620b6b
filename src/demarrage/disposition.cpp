#include "demarrage/disposition.h"

#include "formats/arrondi.h"
#include <algorithm>
#include <cmath>

namespace dalmor {

GeometrieTwips ajuster_controle(const DefinitionControle& d, double tpp)
{
    const double f = tpp / twips_par_pixel_design;
    return {d.gauche * f, d.haut * f, d.largeur * f, d.hauteur * f};
}

Rectangle en_pixels(const GeometrieTwips& g, double tpp)
{
    const auto px = [tpp](double twips) { return entier_pair(twips / tpp); };
    const int gauche = px(g.gauche);
    const int haut = px(g.haut);
    return Rectangle{gauche, haut, px(g.gauche + g.largeur) - gauche, px(g.haut + g.hauteur) - haut};
}

int debord_droit(const DefinitionControle& d)
{
    if (!d.conteneur)
        return 0;
    const auto pixels = [](const DefinitionControle& c) {
        return en_pixels(ajuster_controle(c, twips_par_pixel_design), twips_par_pixel_design);
    };
    const int largeur_conteneur = pixels(definition(*d.conteneur)).largeur;
    return std::max(0, pixels(d).droite() - largeur_conteneur);
}

} // namespace dalmor
