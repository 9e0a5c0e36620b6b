/*
 * Turns a control's place from state/place.h into the geometry its window gets inside its
 * container, by subtracting the container's origin. It also measures, at design density, how many
 * pixels of a contained control overhang its container's right edge; the result is never negative.
 */
#include "demarrage/disposition.h"

#include "state/place.h"

#include <algorithm>

namespace dalmor {

Rectangle geometrie_controle(Controle c, double tpp)
{
    Rectangle r = place_controle(c, tpp);
    if (const auto conteneur = definition(c).conteneur) {
        const Rectangle origine = place_controle(*conteneur, tpp);
        r.x -= origine.x;
        r.y -= origine.y;
    }
    return r;
}

int debord_droit(const DefinitionControle& d)
{
    if (!d.conteneur)
        return 0;
    const Rectangle conteneur = place_controle(*d.conteneur, twips_par_pixel_design);
    return std::max(0, place_controle(d.id, twips_par_pixel_design).droite() - conteneur.droite());
}

} // namespace dalmor
