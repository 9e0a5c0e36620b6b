#pragma once
// The hot areas painted on the skin: nine regions and three rectangles, the
// position conversions and the sector lookup.

#include "state/contexte.h"

#include "geometry/point.h"
#include "shape/point_reel.h"

#include <array>

namespace dalmor {

struct RectangleZone {
    const char* nom;
    double x1, y1, x2, y2; // inclusive bounds, design pixels
    bool contient(PointReel p) const { return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; }
};

// zone_minimiser, zone_aide, zone_quitter.
const RectangleZone& zone_minimiser();
const RectangleZone& zone_aide();
const RectangleZone& zone_quitter();

// Sector polygons of slots 1..7 (five vertices each) and the two ellipse boxes
// (left, top, right, bottom): the one table the regions and the artwork use.
struct Secteur {
    const char* nom;
    std::array<Point, 5> sommets;
};
const std::array<Secteur, 7>& table_secteurs(); // index 0 is slot 1
inline constexpr std::array<int, 4> boite_bouton_central{563, 393, 622, 460};
inline constexpr std::array<int, 4> boite_explorateur{704, 224, 754, 275};

// Pointer position in twips to pixels: for region tests (whole twips, halves
// to even, integer division by whole twips per pixel) and for rectangle tests
// (real division).
Point position_region(float X, float Y, double twips_par_pixel);
PointReel position_reelle(float X, float Y, double twips_par_pixel);

void creer_zones(Contexte& ctx);
// Region test; false until the region exists.
bool dans(const std::optional<Region>& region, Point p);
// Sets secteur_touche to the highest slot whose sector holds p; else leaves it.
void chercher_secteur(Contexte& ctx, Point p);

} // namespace dalmor
