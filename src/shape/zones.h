#pragma once
// The hot areas painted on the skin: nine regions and three rectangles, the
// position conversions and the sector lookup.

#include "state/contexte.h"

#include <QPoint>
#include <QPointF>
#include <array>

namespace dalmor {

struct Rectangle {
    const char* nom;
    double x1, y1, x2, y2; // inclusive bounds, design pixels
    bool contient(QPointF p) const { return p.x() >= x1 && p.x() <= x2 && p.y() >= y1 && p.y() <= y2; }
};

// zone_minimiser, zone_aide, zone_quitter.
const Rectangle& zone_minimiser();
const Rectangle& zone_aide();
const Rectangle& zone_quitter();

// Sector polygons of slots 1..7 (five vertices each) and the two ellipse boxes
// (left, top, right, bottom): the one table the regions and the artwork use.
struct Secteur {
    const char* nom;
    std::array<QPoint, 5> sommets;
};
const std::array<Secteur, 7>& table_secteurs(); // index 0 is slot 1
inline constexpr std::array<int, 4> boite_bouton_central{563, 393, 622, 460};
inline constexpr std::array<int, 4> boite_explorateur{704, 224, 754, 275};

// Pointer position in twips to pixels: for region tests (whole twips, halves
// to even, integer division by whole twips per pixel) and for rectangle tests
// (real division).
QPoint position_region(float X, float Y, double twips_par_pixel);
QPointF position_reelle(float X, float Y, double twips_par_pixel);

void creer_zones(Contexte& ctx);
// Region test; false until the region exists.
bool dans(const std::optional<Region>& region, QPoint p);
// Sets secteur_touche to the highest slot whose sector holds p; else leaves it.
void chercher_secteur(Contexte& ctx, QPoint p);

} // namespace dalmor
