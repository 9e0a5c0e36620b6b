#pragma once
// The shapes the window outline was drawn from, so that the artwork paints the
// gears, the lobe and the wheel housing exactly where the outline has them.
// Written by tools/contour/generer_contour.py together with the outline.

#include "shape/point_reel.h"

namespace dalmor {

// A spur gear with flat-topped teeth; tooth k is centred on the angle
// phase + k * 360 / dents (degrees, clockwise on screen from the +x axis).
struct Engrenage {
    PointReel centre;
    double r_tete;     // tip radius
    double r_pied;     // root radius
    int dents;
    double phase;      // degrees
    double demi_corde; // half length of the flat tip, pixels
    double demi_pied;  // half width of a tooth at the root, degrees
};

struct Cercle {
    PointReel centre;
    double rayon;
};

struct Silhouette {
    Engrenage gauche;  // on the left edge, holding the two holes
    Engrenage bas;     // below the wheel
    Cercle lobe;       // the rounded lobe round the explorer lens
    Cercle carter;     // the wheel's round housing
};

const Silhouette& silhouette();

} // namespace dalmor
