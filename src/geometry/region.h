#pragma once
// Regions as the window system makes them: polygons (alternate or winding
// filling), ellipses, rectangles, their combinations, the point test, and the
// rectangles a front-end hands to its window system. Standard C++ only.

#include "geometry/point.h"

#include <cstdint>
#include <vector>

namespace dalmor {

enum class Remplissage { Alterne = 1, Enroulement = 2 };

class Region {
public:
    Region() = default; // empty region

    // A polygon through `sommets` (closed from the last back to the first),
    // filled by the alternate (even-odd) or winding (non-zero) rule. The
    // vertices are taken at pixel centres: pixel (x, y) is inside when the
    // point (x, y) is, a point on a left or top edge counting as inside and
    // one on a right or bottom edge as outside, as the window systems fill.
    static Region polygone(const std::vector<Point>& sommets, Remplissage remplissage);
    // Ellipse inscribed in the box left, top, right, bottom (right and bottom
    // excluded, as the window system's elliptic regions are): an outline of
    // four cubic arcs flattened to whole-pixel points and filled as a polygon.
    // A box without area gives the empty region.
    static Region ellipse(int gauche, int haut, int droite, int bas);
    static Region rectangle(const Rectangle& r);

    Region uni(const Region& autre) const;           // union
    Region moins(const Region& autre) const;         // difference
    Region inter(const Region& autre) const;         // intersection
    Region ou_exclusif(const Region& autre) const;   // symmetric difference

    bool contient(int x, int y) const;
    bool contient(Point p) const { return contient(p.x, p.y); }
    bool vide() const;
    Rectangle englobant() const; // bounding box, empty for an empty region
    std::int64_t aire() const;   // pixels inside

    // The region as disjoint rectangles, sorted by rows (top to bottom, then
    // left to right), each band's rectangles merged: what SetWindowRgn's
    // RGNDATA, XShapeCombineRectangles or QRegion take.
    const std::vector<Rectangle>& rectangles() const { return rectangles_; }

    friend bool operator==(const Region&, const Region&) = default;

private:
    std::vector<Rectangle> rectangles_; // canonical form: y-x banded, merged
};

} // namespace dalmor
