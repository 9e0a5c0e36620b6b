/*
 * Hands the dalmor shape tables to callers in namespace tables_qt: the outer contour, the upper
 * and lower holes, named sectors whose vertices are copied into std::vector<QPoint>, and two
 * four-integer boxes.
 */
#include "tables_qt.h"

#include "shape/forme.h"
#include "shape/zones.h"

namespace tables_qt {

std::vector<QPoint> contour_exterieur() { return dalmor::contour_exterieur(); }

std::vector<std::vector<QPoint>> trous() { return {dalmor::trou_haut(), dalmor::trou_bas()}; }

std::vector<Secteur> secteurs()
{
    std::vector<Secteur> r;
    for (const auto& s : dalmor::table_secteurs())
        r.push_back({s.nom, std::vector<QPoint>(s.sommets.begin(), s.sommets.end())});
    return r;
}

std::array<int, 4> boite_bouton_central() { return dalmor::boite_bouton_central; }
std::array<int, 4> boite_explorateur() { return dalmor::boite_explorateur; }

} // namespace tables_qt
