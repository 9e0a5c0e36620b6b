#pragma once
// The outline and hot-area tables of the shape code, handed over in the
// toolkit's own types, so that the same inputs build both regions.

#include <QPoint>
#include <QRect>
#include <array>
#include <vector>

namespace tables_qt {

// The outline's vertices at design density (where placing them changes
// nothing): the outer edge and the two holes.
std::vector<QPoint> contour_exterieur();
std::vector<std::vector<QPoint>> trous();

struct Secteur {
    const char* nom;
    std::vector<QPoint> sommets;
};
std::vector<Secteur> secteurs(); // slots 1..7 in order

// Ellipse boxes as left, top, right, bottom.
std::array<int, 4> boite_bouton_central();
std::array<int, 4> boite_explorateur();

} // namespace tables_qt
