#pragma once
// Layout of the controls: every control keeps its design pixels on a screen of
// any density.

#include "state/controles.h"

#include <QRect>

namespace dalmor {

struct GeometrieTwips {
    double gauche, haut, largeur, hauteur;
};

// ajuster_controles for one control: its design pixels expressed in twips of a
// screen with this many twips per pixel.
GeometrieTwips ajuster_controle(const DefinitionControle& d, double twips_par_pixel);

// The pixels a control covers, relative to its container: edges rounded to the
// nearest pixel, so that fractional design values land on the skin's pixels.
QRect en_pixels(const GeometrieTwips& g, double twips_par_pixel);

// Font size of label_descriptif, set again by the layout step.
inline constexpr double points_descriptif = 8.0;

} // namespace dalmor
