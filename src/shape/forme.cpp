#include "shape/forme.h"
#include "formats/arrondi.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dalmor {

namespace {

std::vector<Point> placer(const std::vector<Point>& table, double fx, double fy, int16_t ox,
                          int16_t oy)
{
    std::vector<Point> points;
    points.reserve(table.size());
    for (const Point& v : table)
        points.push_back({entier_pair(v.x * fx + ox), entier_pair(v.y * fy + oy)});
    return points;
}

} // namespace

Region creer_forme(Contexte& ctx, float scale_x, float scale_y, int16_t offset_x, int16_t offset_y)
{
    // The screen has the same twips per pixel on both axes. A metric that is
    // no density at all would throw every vertex to infinity: keep the design one.
    double tpp = ctx.plateforme.twips_par_pixel();
    if (!(tpp > 0) || !std::isfinite(tpp))
        tpp = twips_par_pixel_design;
    const double fx = double(scale_x) * twips_par_pixel_design / tpp;
    const double fy = double(scale_y) * twips_par_pixel_design / tpp;

    Region forme = Region::polygone(placer(contour_exterieur(), fx, fy, offset_x, offset_y),
                                    Remplissage::Alterne);
    for (const auto* trou : {&trou_haut(), &trou_bas()})
        forme = forme.moins(
            Region::polygone(placer(*trou, fx, fy, offset_x, offset_y), Remplissage::Alterne));
    ctx.regions.region_fenetre = forme;
    return forme;
}

} // namespace dalmor
