/*
 * Checks Region from outside, through its public methods only: the point test under each fill
 * rule, degenerate polygons, ellipses against their box and area, plain rectangles, the set
 * identities of the four combinations over every pair of sample regions, and the canonical
 * rectangle list. Region's operator== compares rectangle lists, so the equality checks hold only
 * because the canonical form is unique for a given set of pixels; verifier_forme checks that form
 * directly on each combination result and each sample.
 */
#include "geometry/region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace dalmor {
namespace {

// A five-pointed star drawn in one stroke: its middle pentagon is wound twice,
// so the alternate rule leaves it out and the winding rule keeps it.
const std::vector<Point> etoile{{50, 10}, {74, 82}, {12, 38}, {88, 38}, {26, 82}};
// A square gone round twice: alternate fill cancels out, winding fill keeps it.
const std::vector<Point> carre_deux_fois{{0, 0}, {10, 0}, {10, 10}, {0, 10},
                                         {0, 0}, {10, 0}, {10, 10}, {0, 10}};

// One case: a polygon, a pixel, and whether that pixel is expected inside under the alternate rule
// and under the winding rule.
struct CasPoint {
    std::string nom;
    std::vector<Point> sommets;
    Point p;
    bool dans_alterne;
    bool dans_enroulement;
};

class PolygonePoint : public testing::TestWithParam<CasPoint> {};

// Each case builds the polygon twice, once per fill rule, and tests the same pixel in both.
TEST_P(PolygonePoint, TestDuPointSelonLeRemplissage)
{
    const CasPoint& c = GetParam();
    EXPECT_EQ(Region::polygone(c.sommets, Remplissage::Alterne).contient(c.p), c.dans_alterne);
    EXPECT_EQ(Region::polygone(c.sommets, Remplissage::Enroulement).contient(c.p),
              c.dans_enroulement);
}

// With vertices at pixel centres, this square covers columns and rows 0 to 9; column 10 and row 10
// lie on its right and bottom edges and stay outside.
const std::vector<Point> carre{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// Hypotenuse from (10,0) to (0,10): the points with x + y = 10 lie on it.
const std::vector<Point> triangle_droit{{0, 0}, {10, 0}, {0, 10}};
// Left edge from (0,10) up to (5,0), right edge from (5,0) down to (10,10).
const std::vector<Point> triangle_pointe{{5, 0}, {10, 10}, {0, 10}};

// The nom strings become the test names through the last argument, so each must stay unique and be
// a valid gtest name (letters, digits and underscores). Worked case for triangle_pointe at row 4:
// the left edge meets it at x = 0 + (4 - 10)(5 - 0)/(0 - 10) = 3 and the right edge at x = 5 +
// 4·5/10 = 7, giving columns [3, 7), so 3 is in and 7 is out. At row 0 both edges meet at 5, the
// run [5, 5) has no width and the apex pixel is left out.
INSTANTIATE_TEST_SUITE_P(
    Cas, PolygonePoint,
    testing::Values(
        CasPoint{"carre_coin_haut_gauche", carre, {0, 0}, true, true},
        CasPoint{"carre_dernier_pixel", carre, {9, 9}, true, true},
        CasPoint{"carre_bord_droit_dehors", carre, {10, 5}, false, false},
        CasPoint{"carre_bord_bas_dehors", carre, {5, 10}, false, false},
        CasPoint{"carre_a_gauche", carre, {-1, 5}, false, false},
        CasPoint{"hypotenuse_a_droite_dehors", triangle_droit, {5, 5}, false, false},
        CasPoint{"juste_avant_l_hypotenuse", triangle_droit, {4, 5}, true, true},
        CasPoint{"sur_le_bord_gauche_dedans", triangle_pointe, {3, 4}, true, true},
        CasPoint{"avant_le_bord_gauche", triangle_pointe, {2, 4}, false, false},
        CasPoint{"sur_le_bord_droit_dehors", triangle_pointe, {7, 4}, false, false},
        CasPoint{"avant_le_bord_droit", triangle_pointe, {6, 4}, true, true},
        CasPoint{"sommet_pointu_sans_largeur", triangle_pointe, {5, 0}, false, false},
        CasPoint{"etoile_milieu", etoile, {50, 50}, false, true},
        CasPoint{"etoile_branche_haute", etoile, {50, 20}, true, true},
        CasPoint{"etoile_branche_gauche", etoile, {20, 40}, true, true},
        CasPoint{"etoile_entre_deux_branches", etoile, {20, 60}, false, false},
        CasPoint{"etoile_loin", etoile, {5, 5}, false, false},
        CasPoint{"carre_deux_fois_milieu", carre_deux_fois, {5, 5}, false, true}),
    [](const testing::TestParamInfo<CasPoint>& i) { return i.param.nom; });

// Every pixel inside by the alternate rule has an odd, hence non-zero, count, so alternate minus
// winding must be empty. For the doubled square each row meets columns 0 and 10 twice: the
// alternate count goes 1, 2, 3 and is even across [0, 10), while the winding count goes -1, -2, -1
// and stays non-zero there.
TEST(Polygone, LeRemplissageAlterneEnleveCeQueLEnroulementGardeDeux)
{
    const Region alterne = Region::polygone(etoile, Remplissage::Alterne);
    const Region enroulement = Region::polygone(etoile, Remplissage::Enroulement);
    // The pentagon wound twice is exactly what winding adds.
    const Region milieu = enroulement.moins(alterne);
    EXPECT_FALSE(milieu.vide());
    EXPECT_TRUE(alterne.moins(enroulement).vide());
    EXPECT_TRUE(milieu.contient(50, 50));
    EXPECT_FALSE(milieu.contient(50, 20));

    EXPECT_TRUE(Region::polygone(carre_deux_fois, Remplissage::Alterne).vide());
    EXPECT_EQ(Region::polygone(carre_deux_fois, Remplissage::Enroulement),
              Region::rectangle({0, 0, 10, 10}));
}

// Reversing the vertices flips every edge's direction and so the sign of each winding count;
// neither a count's parity nor whether it is zero changes, so both rules must give the same
// region.
TEST(Polygone, LeSensDeParcoursNeChangeRien)
{
    std::vector<Point> inverse(etoile.rbegin(), etoile.rend());
    for (Remplissage r : {Remplissage::Alterne, Remplissage::Enroulement})
        EXPECT_EQ(Region::polygone(etoile, r), Region::polygone(inverse, r));
}

// The square must come out as one merged rectangle, with area 100 and itself as the bounding box.
TEST(Polygone, UnCarreDonneSesPixelsSansLesBordsDroitEtBas)
{
    const Region r = Region::polygone(carre, Remplissage::Alterne);
    EXPECT_EQ(r.rectangles(), (std::vector<Rectangle>{{0, 0, 10, 10}}));
    EXPECT_EQ(r.aire(), 100);
    EXPECT_EQ(r.englobant(), (Rectangle{0, 0, 10, 10}));
}

// A vertex list that should fill no pixel at all.
struct CasVide {
    std::string nom;
    std::vector<Point> sommets;
};

class PolygoneVide : public testing::TestWithParam<CasVide> {};

// Each degenerate list, under either rule, must equal the default region: no rectangles at all,
// not zero-size ones. Fewer than three vertices return at once; collinear or repeated points only
// give crossing pairs at the same column; an all-horizontal outline has no rows between its top
// and bottom.
TEST_P(PolygoneVide, NeDonneAucunPixel)
{
    for (Remplissage r : {Remplissage::Alterne, Remplissage::Enroulement}) {
        const Region region = Region::polygone(GetParam().sommets, r);
        EXPECT_TRUE(region.vide());
        EXPECT_EQ(region.aire(), 0);
        EXPECT_EQ(region, Region());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PolygoneVide,
    testing::Values(CasVide{"aucun_sommet", {}}, CasVide{"un_sommet", {{3, 3}}},
                    CasVide{"deux_sommets", {{0, 0}, {10, 10}}},
                    CasVide{"alignes", {{0, 0}, {5, 5}, {10, 10}}},
                    CasVide{"horizontal", {{0, 4}, {9, 4}, {3, 4}}},
                    CasVide{"meme_point", {{2, 2}, {2, 2}, {2, 2}}}),
    [](const testing::TestParamInfo<CasVide>& i) { return i.param.nom; });

// A box given as left, top, right, bottom, right and bottom excluded.
struct CasEllipse {
    int gauche, haut, droite, bas;
};

class Ellipse : public testing::TestWithParam<CasEllipse> {};

// The ellipse must lie inside its box, hold the box's middle pixel and leave out all four corner
// pixels. Its pixel count must be within w + h of π·w·h/4; for the box 0, 0, 5, 5 that is about
// 19.6 give or take 10.
TEST_P(Ellipse, TientDansSaBoiteEtEnGardeLeMilieu)
{
    const CasEllipse& c = GetParam();
    const Region e = Region::ellipse(c.gauche, c.haut, c.droite, c.bas);
    const int w = c.droite - c.gauche;
    const int h = c.bas - c.haut;
    const Rectangle boite{c.gauche, c.haut, w, h};
    ASSERT_FALSE(e.vide());
    const Rectangle b = e.englobant();
    EXPECT_TRUE(boite.contient({b.x, b.y}) && boite.contient({b.droite() - 1, b.bas() - 1}));
    EXPECT_TRUE(e.contient(c.gauche + w / 2, c.haut + h / 2));
    EXPECT_FALSE(e.contient(c.gauche, c.haut));
    EXPECT_FALSE(e.contient(c.droite - 1, c.bas - 1));
    EXPECT_FALSE(e.contient(c.gauche, c.bas - 1));
    EXPECT_FALSE(e.contient(c.droite - 1, c.haut));
    // The pixel count is the ellipse's area, give or take a pixel per edge row
    // and column.
    const double attendu = std::numbers::pi * w * h / 4;
    EXPECT_NEAR(static_cast<double>(e.aire()), attendu, w + h);
}

INSTANTIATE_TEST_SUITE_P(Cas, Ellipse,
                         testing::Values(CasEllipse{0, 0, 5, 5}, CasEllipse{0, 0, 6, 6},
                                         CasEllipse{10, 20, 17, 24}, CasEllipse{-30, -40, 30, 40},
                                         CasEllipse{563, 393, 622, 460},
                                         CasEllipse{704, 224, 754, 275},
                                         CasEllipse{0, 0, 201, 100}));

// The smallest boxes: a 1 by 1 box gives exactly its one pixel, and a 2 by 3 box fills all six.
TEST(EllipseMinuscule, UnPixelEtDeuxSurTrois)
{
    EXPECT_EQ(Region::ellipse(4, 7, 5, 8).rectangles(), (std::vector<Rectangle>{{4, 7, 1, 1}}));
    // Too small to round any corner off.
    EXPECT_EQ(Region::ellipse(4, 7, 6, 10), Region::rectangle({4, 7, 2, 3}));
}

// Zero width, zero height, and a box whose right and bottom lie before its left and top all fail
// ellipse's positive-size check.
TEST(EllipseMinuscule, BoiteSansSurfaceOuRetourneeDonneLeVide)
{
    EXPECT_TRUE(Region::ellipse(5, 5, 5, 10).vide());
    EXPECT_TRUE(Region::ellipse(5, 5, 10, 5).vide());
    EXPECT_TRUE(Region::ellipse(10, 10, 5, 5).vide());
}

// The rectangle 2, 3, 4, 5 covers columns 2 to 5 and rows 3 to 7, so (6, 3), (2, 8) and (1, 3) are
// just outside; a zero or negative size gives the empty region, whose bounding box is the default
// Rectangle.
TEST(Rectangle, DonneSesPixelsEtRienDAutre)
{
    const Region r = Region::rectangle({2, 3, 4, 5});
    EXPECT_EQ(r.rectangles(), (std::vector<Rectangle>{{2, 3, 4, 5}}));
    EXPECT_EQ(r.aire(), 20);
    EXPECT_EQ(r.englobant(), (Rectangle{2, 3, 4, 5}));
    EXPECT_TRUE(r.contient(2, 3));
    EXPECT_TRUE(r.contient(5, 7));
    EXPECT_FALSE(r.contient(6, 3));
    EXPECT_FALSE(r.contient(2, 8));
    EXPECT_FALSE(r.contient(1, 3));
    EXPECT_TRUE(Region::rectangle({2, 3, 0, 5}).vide());
    EXPECT_TRUE(Region::rectangle({2, 3, 4, -1}).vide());
    EXPECT_EQ(Region().englobant(), Rectangle{});
}

// Regions of every kind, overlapping one another in various ways.
std::vector<Region> echantillons()
{
    // Later tests pick entries by position: index 3 is the star filled by the alternate rule and
    // index 5 the ellipse. The list holds the empty region, a band with two separate rectangles
    // and a square with an elliptic hole.
    return {
        Region(),
        Region::rectangle({0, 0, 40, 30}),
        Region::rectangle({20, 10, 40, 50}),
        Region::polygone(etoile, Remplissage::Alterne),
        Region::polygone(etoile, Remplissage::Enroulement),
        Region::ellipse(10, 15, 70, 60),
        Region::polygone({{0, 0}, {90, 5}, {40, 80}}, Remplissage::Alterne),
        Region::rectangle({0, 0, 10, 10}).uni(Region::rectangle({30, 0, 10, 10})),
        Region::rectangle({5, 5, 80, 80}).moins(Region::ellipse(20, 20, 60, 60)),
    };
}

// Canonical form: bands top to bottom, rectangles of a band sharing top and
// height, left to right with a gap between, and no two touching bands with
// the same columns.
void verifier_forme(const Region& r)
{
    // The first pass checks order inside and between bands; the second checks that no two touching
    // bands with the same columns were left unmerged. ASSERT failures here leave only this helper,
    // not the calling test.
    const auto& rs = r.rectangles();
    for (std::size_t i = 0; i < rs.size(); ++i) {
        ASSERT_FALSE(rs[i].vide());
        if (i == 0)
            continue;
        const Rectangle& a = rs[i - 1];
        const Rectangle& b = rs[i];
        if (a.y == b.y) {
            ASSERT_EQ(a.hauteur, b.hauteur);
            // Strictly less: two rectangles that merely touch in a band should have been joined
            // into one.
            ASSERT_LT(a.droite(), b.x) << "touching or overlapping in a band";
        } else {
            // Each new band starts at or below the bottom of the band before it.
            ASSERT_GE(b.y, a.bas()) << "bands overlap";
        }
    }
    // Group into bands and compare touching neighbours.
    std::vector<std::pair<std::size_t, std::size_t>> bandes;
    // Each pair is a band as a half-open range of indices [first, one past last) into rs.
    for (std::size_t i = 0; i < rs.size(); ++i)
        if (i == 0 || rs[i].y != rs[i - 1].y)
            bandes.push_back({i, i + 1});
        else
            bandes.back().second = i + 1;
    for (std::size_t k = 1; k < bandes.size(); ++k) {
        const auto [d0, f0] = bandes[k - 1];
        const auto [d1, f1] = bandes[k];
        // Only bands that touch vertically and hold the same number of rectangles could have been
        // joined.
        if (rs[d0].bas() != rs[d1].y || f0 - d0 != f1 - d1)
            continue;
        bool memes = true;
        for (std::size_t j = 0; j < f0 - d0; ++j)
            memes = memes && rs[d0 + j].x == rs[d1 + j].x && rs[d0 + j].largeur == rs[d1 + j].largeur;
        ASSERT_FALSE(memes) << "band at " << rs[d1].y << " should have joined the one above";
    }
}

// All 81 ordered pairs of the nine samples, each region also paired with itself. Because equal
// sets give equal rectangle lists, EXPECT_EQ here checks set identities, and the area line checks
// inclusion–exclusion.
TEST(Combinaison, IdentitesSurTousLesCouples)
{
    const auto regions = echantillons();
    for (std::size_t i = 0; i < regions.size(); ++i)
        for (std::size_t j = 0; j < regions.size(); ++j) {
            SCOPED_TRACE(testing::Message() << "regions " << i << " and " << j);
            const Region& a = regions[i];
            const Region& b = regions[j];
            const Region u = a.uni(b);
            const Region n = a.inter(b);
            const Region d = a.moins(b);
            const Region x = a.ou_exclusif(b);
            EXPECT_TRUE(a.moins(a).vide());
            EXPECT_EQ(a.uni(a), a);
            EXPECT_EQ(a.inter(a), a);
            EXPECT_TRUE(a.moins(u).vide()); // a is inside a and b together
            EXPECT_EQ(u, b.uni(a));
            EXPECT_EQ(n, b.inter(a));
            EXPECT_EQ(x, b.ou_exclusif(a));
            EXPECT_EQ(x, u.moins(n));
            // a splits into the part outside b and the part inside it, so the two must rebuild a
            // exactly.
            EXPECT_EQ(d.uni(n), a);
            EXPECT_EQ(u.aire(), a.aire() + b.aire() - n.aire());
            for (const Region* r : {&u, &n, &d, &x})
                verifier_forme(*r);
        }
}

// Compares each combination with the point test of its operands, pixel by pixel over a 94 by 94
// grid from -2 to 91, which covers the star and the ellipse with a margin.
TEST(Combinaison, LeTestDuPointSuitLesOperations)
{
    const auto regions = echantillons();
    const Region& a = regions[3];
    const Region& b = regions[5];
    const Region u = a.uni(b), n = a.inter(b), d = a.moins(b), x = a.ou_exclusif(b);
    for (int y = -2; y < 92; ++y)
        for (int px = -2; px < 92; ++px) {
            const bool da = a.contient(px, y);
            const bool db = b.contient(px, y);
            ASSERT_EQ(u.contient(px, y), da || db) << px << "," << y;
            ASSERT_EQ(n.contient(px, y), da && db) << px << "," << y;
            ASSERT_EQ(d.contient(px, y), da && !db) << px << "," << y;
            ASSERT_EQ(x.contient(px, y), da != db) << px << "," << y;
        }
}

// The empty region is the identity for union, difference and symmetric difference, and gives the
// empty region under intersection.
TEST(Combinaison, AvecLeVide)
{
    for (const Region& a : echantillons()) {
        EXPECT_EQ(a.uni(Region()), a);
        EXPECT_EQ(Region().uni(a), a);
        EXPECT_TRUE(a.inter(Region()).vide());
        EXPECT_EQ(a.moins(Region()), a);
        EXPECT_TRUE(Region().moins(a).vide());
        EXPECT_EQ(a.ou_exclusif(Region()), a);
    }
}

// Different constructions of one set must give the same rectangle list. For the L, rows 7 to 9 of
// the bar and the strip join into one rectangle 0 to 10, and rows 0 to 6 form the band above it,
// whichever way the pieces were cut.
TEST(FormeCanonique, DeuxConstructionsDuMemeEnsembleSontEgales)
{
    const Region plein = Region::rectangle({0, 0, 10, 10});
    // Side by side, one above the other, and from a polygon.
    EXPECT_EQ(Region::rectangle({0, 0, 4, 10}).uni(Region::rectangle({4, 0, 6, 10})), plein);
    EXPECT_EQ(Region::rectangle({0, 0, 10, 3}).uni(Region::rectangle({0, 3, 10, 7})), plein);
    EXPECT_EQ(Region::polygone(carre, Remplissage::Enroulement), plein);
    // The same L from two pieces of different cut.
    const Region l1 = Region::rectangle({0, 0, 3, 10}).uni(Region::rectangle({0, 7, 10, 3}));
    const Region l2 = Region::rectangle({0, 0, 3, 7}).uni(Region::rectangle({0, 7, 10, 3}));
    const Region l3 = Region::polygone({{0, 0}, {3, 0}, {3, 7}, {10, 7}, {10, 10}, {0, 10}},
                                       Remplissage::Alterne);
    EXPECT_EQ(l1, l2);
    EXPECT_EQ(l1, l3);
    EXPECT_EQ(l1.rectangles(), (std::vector<Rectangle>{{0, 0, 3, 7}, {0, 7, 10, 3}}));
    // A hole cut and filled again leaves no seam.
    const Region trou = Region::ellipse(2, 2, 8, 8);
    // The bands cut at the ellipse's rows must join again once the hole is filled, leaving the
    // single rectangle.
    EXPECT_EQ(plein.moins(trou).uni(trou), plein);
    // The hole really removes pixels, so the previous check is not trivial.
    EXPECT_NE(plein.moins(trou), plein);
}

// Adds the star and an ellipse far from the origin to the samples' form check.
TEST(FormeCanonique, ToutesLesRegionsLaRespectent)
{
    for (const Region& r : echantillons())
        verifier_forme(r);
    verifier_forme(Region::polygone(etoile, Remplissage::Alterne));
    verifier_forme(Region::ellipse(563, 393, 622, 460));
}

// The bounding box of two far-apart rectangles spans x 0 to 15 and y 0 to 22, yet the area is only
// 16 + 10 = 26 and the gap pixel (8, 10) is outside.
TEST(FormeCanonique, LeRectangleEnglobantEtLAire)
{
    const Region r = Region::rectangle({0, 0, 4, 4}).uni(Region::rectangle({10, 20, 5, 2}));
    EXPECT_EQ(r.englobant(), (Rectangle{0, 0, 15, 22}));
    EXPECT_EQ(r.aire(), 26);
    EXPECT_FALSE(r.contient(8, 10));
}

// With m = 2^28 the width 2m = 2^29 still fits in an int; the crossing formula's products reach
// 2^30 and are taken in 64-bit arithmetic, so the crossings land exactly on columns -m and m.
TEST(Polygone, GrandesCoordonneesSansDebordement)
{
    const int m = 1 << 28;
    const Region r = Region::polygone({{-m, 0}, {m, 0}, {m, 4}, {-m, 4}}, Remplissage::Alterne);
    EXPECT_EQ(r.rectangles(), (std::vector<Rectangle>{{-m, 0, 2 * m, 4}}));
}

} // namespace
} // namespace dalmor
