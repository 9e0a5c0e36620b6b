#pragma once
// Layout of the controls: every control keeps its design pixels on a screen of
// any density.

#include "state/controles.h"

#include "geometry/point.h"

namespace dalmor {

struct GeometrieTwips {
    double gauche, haut, largeur, hauteur;
};

// ajuster_controles for one control: its design pixels expressed in twips of a
// screen with this many twips per pixel.
GeometrieTwips ajuster_controle(const DefinitionControle& d, double twips_par_pixel);

// The pixels a control covers, relative to its container: edges rounded to the
// nearest pixel, so that fractional design values land on the skin's pixels.
Rectangle en_pixels(const GeometrieTwips& g, double twips_par_pixel);

// How many of a control's pixels lie past its container's right edge, which
// cuts them off: a label keeps its text clear of them. 0 for a control that
// lies on the window or within its container.
int debord_droit(const DefinitionControle& d);

// Font size of label_descriptif, set again by the layout step.
inline constexpr double points_descriptif = 8.0;

} // namespace dalmor
