// The window outline: its vertex tables, the region creer_forme builds at any
// screen density, and that every control and hot area of the skin lies inside.

#include "state/testing/monde.h"
#include "shape/forme.h"
#include "shape/tests/points_contour.h"
#include "shape/zones.h"

#include "platform/plateforme_enregistreuse.h"
#include "state/vue_memoire.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dalmor {
namespace {

using test::Monde;

// The outline as start-up builds it on a screen of the given density.
Region outline(double tpp)
{
    // A fresh world for each call, so the density set here is the only one creer_forme sees and
    // region_fenetre is written into this world alone.
    Monde m;
    m.plateforme.tpp = tpp;
    // The scale tpp / 15 is divided back out by creer_forme, so the factor is
    // twips_par_pixel_design / 15 at every density. At 12 twips per pixel the scale is 0.8 and the
    // factor is 0.8 × design / 12, the same as at 15. Float rounding of the scale is why the pixel
    // results are still compared.
    const float echelle = float(tpp / 15.0);
    return creer_forme(m.ctx, echelle, echelle, 0, 0);
}

TEST(Forme, EdgePointsAtEveryDensity)
{
    // Each witness point is checked at the design density and at a denser and a sparser screen.
    for (double tpp : {15.0, 12.0, 20.0}) {
        const Region r = outline(tpp);
        for (const test::PointTemoin& c : test::points_temoins_contour)
            EXPECT_EQ(r.contient(c.x, c.y), c.dedans) << c.ou << " (" << c.x << "," << c.y
                                                      << ") at " << tpp << " twips per pixel";
    }
}

TEST(Forme, TablesHaveTheirCountsAndFixedVertices)
{
    // ASSERT, not EXPECT: the fixed vertices below index up to 419, which needs all 420 entries.
    ASSERT_EQ(contour_exterieur().size(), 420u);
    ASSERT_EQ(trou_haut().size(), 15u);
    ASSERT_EQ(trou_bas().size(), 20u);

    // Index and expected vertex. Among them are the vertices that reach the box's edges: x 0 at
    // 253 and 254, x 790 at 94 and 95, y 5 at 0 and 1, y 587 at 251 and 252.
    const std::pair<int, Point> fixes[] = {
        {0, {188, 5}},    {1, {348, 5}},    {6, {382, 20}},   {7, {405, 43}},   {8, {445, 43}},
        {14, {492, 20}},  {15, {597, 20}},  {37, {661, 98}},  {38, {661, 177}}, {94, {790, 242}},
        {95, {790, 257}}, {197, {574, 556}}, {243, {480, 500}}, {244, {480, 511}}, {248, {484, 581}},
        {251, {479, 587}}, {252, {5, 587}}, {253, {0, 582}},  {254, {0, 519}},  {255, {4, 515}},
        {256, {352, 515}}, {259, {352, 501}}, {260, {351, 500}}, {261, {108, 500}}, {277, {77, 425}},
        {278, {77, 372}}, {327, {28, 258}}, {328, {28, 246}}, {381, {77, 94}},  {411, {106, 50}},
        {417, {172, 20}}, {418, {187, 20}}, {419, {188, 19}},
    };
    for (const auto& [i, v] : fixes)
        EXPECT_EQ(contour_exterieur()[size_t(i)], v) << "vertex " << i;

    // Listed in table order, so a reversed or rotated table fails here as well as in the clockwise
    // test.
    const std::vector<Point> haut{{89, 193}, {95, 193}, {96, 194}, {98, 194}, {100, 196},
                                   {100, 213}, {97, 216}, {92, 217}, {87, 216}, {81, 210},
                                   {80, 205}, {80, 202}, {81, 201}, {81, 199}, {86, 194}};
    const std::vector<Point> bas{{83, 282}, {90, 282}, {91, 283}, {94, 284}, {96, 286},
                                  {98, 291}, {98, 296}, {97, 297}, {96, 300}, {93, 303},
                                  {88, 305}, {84, 305}, {83, 304}, {80, 303}, {77, 300},
                                  {75, 295}, {75, 290}, {76, 289}, {77, 286}, {79, 284}};
    EXPECT_EQ(trou_haut(), haut);
    EXPECT_EQ(trou_bas(), bas);
}

TEST(Forme, OutlineStaysInItsBoxWithExtremesAtTheFixedVertices)
{
    // The starting values lie beyond any expected vertex, so the first vertex sets all four
    // extremes.
    int xmin = 1000, xmax = -1, ymin = 1000, ymax = -1;
    for (const Point& p : contour_exterieur()) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    EXPECT_EQ(xmin, 0);
    EXPECT_EQ(xmax, 790);
    EXPECT_EQ(ymin, 5);
    EXPECT_EQ(ymax, 587);
}

// Sign of the turn a -> b -> c.
int sens(Point a, Point b, Point c)
{
    // Cross product of b − a and c − a, in long long so that the products cannot overflow int.
    // With y pointing down, a positive value is a clockwise turn on screen.
    const long long v = (long long)(b.x - a.x) * (c.y - a.y) -
                        (long long)(b.y - a.y) * (c.x - a.x);
    // Gives −1, 0 or 1.
    return (v > 0) - (v < 0);
}

// Only a bounding-box test; it is meaningful because se_touchent calls it only for collinear
// points.
bool sur(Point a, Point p, Point b)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool se_touchent(Point a, Point b, Point c, Point d)
{
    // o1 and o2 place c and d relative to line ab; o3 and o4 place a and b relative to line cd.
    const int o1 = sens(a, b, c), o2 = sens(a, b, d), o3 = sens(c, d, a), o4 = sens(c, d, b);
    // Each segment has its endpoints on opposite sides of the other's line: a proper crossing.
    if (o1 != o2 && o3 != o4)
        return true;
    // Collinear cases: an endpoint lying on the other segment counts as touching, so overlaps and
    // touching vertices are caught too.
    return (o1 == 0 && sur(a, c, b)) || (o2 == 0 && sur(a, d, b)) || (o3 == 0 && sur(c, a, d)) ||
           (o4 == 0 && sur(c, b, d));
}

TEST(Forme, PolygonsAreSimpleAndRunClockwise)
{
    for (const auto* table : {&contour_exterieur(), &trou_haut(), &trou_bas()}) {
        const auto& p = *table;
        const size_t n = p.size();
        // Shoelace sum, twice the signed area. The square (0,0), (10,0), (10,10), (0,10) gives 0 +
        // 100 + 100 + 0 = 200 > 0, and it runs right, down, left, up: clockwise with y down.
        long long aire = 0;
        for (size_t i = 0; i < n; ++i)
            aire += (long long)p[i].x * p[(i + 1) % n].y - (long long)p[(i + 1) % n].x * p[i].y;
        EXPECT_GT(aire, 0) << "clockwise on screen (y down)";
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                // The first and last edges also meet at vertex 0, so they would always touch.
                if (j == i + 1 || (i == 0 && j == n - 1))
                    continue; // neighbours share a vertex
                EXPECT_FALSE(se_touchent(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
                    << "edges from vertex " << i << " and " << j << " of a table of " << n;
            }
    }
}

TEST(Forme, HolesLieInsideTheOutlineApart)
{
    // Built from the raw tables, in design pixels, with no scaling or rounding.
    const Region corps = Region::polygone(contour_exterieur(), Remplissage::Alterne);
    const Region haut = Region::polygone(trou_haut(), Remplissage::Alterne);
    const Region bas = Region::polygone(trou_bas(), Remplissage::Alterne);
    // A hole minus the body being empty means the hole lies wholly inside the body.
    EXPECT_TRUE(haut.moins(corps).vide());
    EXPECT_TRUE(bas.moins(corps).vide());
    EXPECT_TRUE(haut.inter(bas).vide());
    // The window is the outline with both holes cut out.
    EXPECT_EQ(outline(15), corps.moins(haut).moins(bas));
}

TEST(Forme, VerticesKeepTheirPixelsAtAnyDensity)
{
    // 10 twips per pixel is not among the witness densities; the scale 0.666… as a float must
    // still round every vertex back to its design pixel.
    const Region design = outline(15);
    EXPECT_EQ(outline(12), design);
    EXPECT_EQ(outline(20), design);
    EXPECT_EQ(outline(10), design);
}

TEST(Forme, ScaleAndOffsetMoveEveryVertex)
{
    Monde m;
    // Whole-number scale and offsets need no rounding, so the expected vertices can be computed
    // exactly in integers.
    const Region r = creer_forme(m.ctx, 2.0f, 1.0f, 10, -3);
    std::vector<Point> attendu;
    for (const Point& v : contour_exterieur())
        attendu.push_back({v.x * 2 + 10, v.y - 3});
    Region voulu = Region::polygone(attendu, Remplissage::Alterne);
    for (const auto* trou : {&trou_haut(), &trou_bas()}) {
        std::vector<Point> t;
        for (const Point& v : *trou)
            t.push_back({v.x * 2 + 10, v.y - 3});
        voulu = voulu.moins(Region::polygone(t, Remplissage::Alterne));
    }
    EXPECT_EQ(r, voulu);
}

TEST(Forme, HalvesRoundToEven)
{
    // At 30 twips per pixel with the factor 1, every vertex lands on a half:
    // (188,5) -> (94, 2.5) -> (94, 2); (77,425) -> (38.5, 212.5) -> (38, 212).
    Monde m;
    m.plateforme.tpp = 30;
    const Region r = creer_forme(m.ctx, 1.0f, 1.0f, 0, 0);
    std::vector<Point> attendu;
    for (const Point& v : contour_exterieur())
        attendu.push_back({int(std::nearbyint(v.x / 2.0)), int(std::nearbyint(v.y / 2.0))});
    Region voulu = Region::polygone(attendu, Remplissage::Alterne);
    for (const auto* trou : {&trou_haut(), &trou_bas()}) {
        std::vector<Point> t;
        for (const Point& v : *trou)
            t.push_back({int(std::nearbyint(v.x / 2.0)), int(std::nearbyint(v.y / 2.0))});
        voulu = voulu.moins(Region::polygone(t, Remplissage::Alterne));
    }
    EXPECT_EQ(r, voulu);
    // The expected values rely on nearbyint rounding halves to even under the current rounding
    // mode.
    EXPECT_EQ(std::nearbyint(2.5), 2.0);
}

TEST(Forme, StoresTheRegionItReturns)
{
    Monde m;
    const Region r = creer_forme(m.ctx, 1.0f, 1.0f, 0, 0);
    // region_fenetre is optional; ASSERT before dereferencing it.
    ASSERT_TRUE(m.regions.region_fenetre.has_value());
    EXPECT_EQ(*m.regions.region_fenetre, r);
    EXPECT_FALSE(r.vide());
}

TEST(Forme, UnusableScreenMetricFallsBackToTheDesignDensity)
{
    // A zero or missing twips-per-pixel would send every vertex to infinity.
    for (double tpp : {0.0, -15.0, std::nan("")}) {
        Monde m;
        m.plateforme.tpp = tpp;
        // Zero and −15 fail tpp > 0. NaN fails it too, because every comparison with NaN is false.
        // So each case must give the design outline.
        EXPECT_EQ(creer_forme(m.ctx, 1.0f, 1.0f, 0, 0), outline(15)) << tpp;
    }
}

// Pixels of the picture box of a control, in window pixels.
Rectangle boite(const DefinitionControle& d)
{
    // Twips become design pixels at 15 per pixel. Left and top are floored and right and bottom
    // ceiled, so the box covers every partly covered pixel: gauche 90 and largeur 200 give x 6,
    // right edge 19.33 → 20, width 14.
    const double g = d.gauche / 15.0, h = d.haut / 15.0;
    const int x = int(std::floor(g)), y = int(std::floor(h));
    return {x, y, int(std::ceil(g + d.largeur / 15.0)) - x, int(std::ceil(h + d.hauteur / 15.0)) - y};
}

TEST(Forme, EveryControlLiesInside)
{
    const Region fenetre = outline(15);
    for (const DefinitionControle& d : table_controles()) {
        if (d.conteneur)
            continue; // lies in its container
        EXPECT_TRUE(Region::rectangle(boite(d)).moins(fenetre).vide()) << d.nom;
    }
}

TEST(Forme, HotAreasLieInside)
{
    const Region fenetre = outline(15);
    for (const Secteur& s : table_secteurs()) {
        const Region dehors =
            Region::polygone({s.sommets.begin(), s.sommets.end()}, Remplissage::Enroulement)
                
                .moins(fenetre);
        // Only the narrow spur of the MAG sector runs below the gear's lowest tooth.
        EXPECT_TRUE(dehors.vide() || dehors.englobant().y >= 550)
            << s.nom << " pokes out from y = " << dehors.englobant().y;
    }
    for (const auto& b : {boite_bouton_central, boite_explorateur})
        EXPECT_TRUE(Region::ellipse(b[0], b[1], b[2], b[3]).moins(fenetre).vide());
    // x2 and y2 are inclusive corners, hence the + 1 in width and height.
    auto rect = [](const RectangleZone& z) {
        return Region::rectangle({int(z.x1), int(z.y1), int(z.x2) - int(z.x1) + 1, int(z.y2) - int(z.y1) + 1});
    };
    EXPECT_TRUE(rect(zone_minimiser()).moins(fenetre).vide());
    EXPECT_TRUE(rect(zone_aide()).moins(fenetre).vide());
    // The quit area is wider than its button and reaches past the fixed right
    // edge at x = 661 beside the buttons; only that sliver is outside.
    const Rectangle dehors = rect(zone_quitter()).moins(fenetre).englobant();
    // Whatever lies outside must start at or right of x 661…
    EXPECT_GE(dehors.x, 661);
    // …and end no lower than row 178, bas() − 1 being its last row.
    EXPECT_LE(dehors.bas() - 1, 178);
}

} // namespace
} // namespace dalmor
