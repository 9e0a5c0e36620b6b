/*
 * Converts the shape code's outline, holes, sector polygons and ellipse boxes into the toolkit's
 * point types, copying each vertex's x and y unchanged, so both region builders start from
 * identical inputs.
 */
#include "tables_qt.h"

#include "shape/forme.h"
#include "shape/zones.h"

namespace tables_qt {

namespace {
// Accepts any range of dalmor::Point, whatever container the shape code returns.
template <typename Sommets>
std::vector<QPoint> en_qt(const Sommets& sommets)
{
    std::vector<QPoint> r;
    for (const dalmor::Point& p : sommets)
        r.emplace_back(p.x, p.y);
    return r;
}
} // namespace

std::vector<QPoint> contour_exterieur() { return en_qt(dalmor::contour_exterieur()); }

std::vector<std::vector<QPoint>> trous() { return {en_qt(dalmor::trou_haut()), en_qt(dalmor::trou_bas())}; }

std::vector<Secteur> secteurs()
{
    std::vector<Secteur> r;
    for (const auto& s : dalmor::table_secteurs())
        r.push_back({s.nom, en_qt(s.sommets)});
    return r;
}

std::array<int, 4> boite_bouton_central() { return dalmor::boite_bouton_central; }
std::array<int, 4> boite_explorateur() { return dalmor::boite_explorateur; }

} // namespace tables_qt
