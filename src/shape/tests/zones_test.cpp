// Hot areas: which area holds a pointer position, at the design density and at
// 12 twips per pixel, and the exact twips-to-pixel conversions.

#include "state/testing/monde.h"
#include "shape/zones.h"

#include "platform/plateforme_enregistreuse.h"
#include "state/vue_memoire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dalmor {
namespace {

using test::Monde;

// Names of every hot area that holds the pointer position X, Y (twips), each
// kind of area tested with its own conversion.
std::vector<std::string> aires(const Regions& r, float X, float Y, double tpp)
{
    // Every area is tested and none stops the search, so a position inside two areas shows up as
    // two names.
    std::vector<std::string> out;
    // Regions are tested with the whole-pixel conversion; the three rectangles get the fractional
    // one below.
    const Point p = position_region(X, Y, tpp);
    if (dans(r.zone_bouton_central, p))
        out.push_back("zone_bouton_central");
    if (dans(r.zone_explorateur, p))
        out.push_back("zone_explorateur");
    // Slots 1 to 7 only: slot 0 stays empty, as the CreerZones test checks.
    for (int i = 1; i <= 7; ++i)
        if (dans(r.secteurs[static_cast<size_t>(i)], p))
            out.push_back("secteurs(" + std::to_string(i) + ")");
    const PointReel q = position_reelle(X, Y, tpp);
    for (const RectangleZone* z : {&zone_minimiser(), &zone_aide(), &zone_quitter()})
        if (z->contient(q))
            out.push_back(z->nom);
    return out;
}

// A position in design pixels, turned into twips for each density.
struct CasPosition {
    const char* quoi;
    Point pixel;
    const char* aire; // "" for none
};

const CasPosition positions[] = {
    {"centre of the red button", {592, 426}, "zone_bouton_central"},
    {"centre of the lens", {729, 249}, "zone_explorateur"},
    {"MAG, upper part", {560, 490}, "secteurs(1)"},
    {"MAG, the spur below the wheel", {570, 530}, "secteurs(1)"},
    {"VITAL", {520, 455}, "secteurs(2)"},
    {"TOOLS", {515, 403}, "secteurs(3)"},
    {"HOME", {543, 358}, "secteurs(4)"},
    {"WEB", {593, 341}, "secteurs(5)"},
    {"HARD", {643, 362}, "secteurs(6)"},
    {"CREA", {668, 407}, "secteurs(7)"},
    {"minimise button", {645, 105}, "zone_minimiser"},
    {"help button", {645, 138}, "zone_aide"},
    {"quit button, beyond the other two's right edge", {660, 170}, "zone_quitter"},
    {"right of the help button", {660, 140}, ""},
    {"quit button's right edge", {665, 181}, "zone_quitter"},
    {"just right of the quit button", {666, 170}, ""},
    {"bare skin", {120, 450}, ""},
    {"between the wheel's sectors", {540, 420}, ""},
    {"below the spur's tip", {576, 570}, ""},
};

class AiresParDensite : public ::testing::TestWithParam<double> {};

TEST_P(AiresParDensite, EachPositionLiesInItsOneArea)
{
    Monde m;
    creer_zones(m.ctx);
    const double tpp = GetParam();
    for (const CasPosition& c : positions) {
        // For example, 592 × 12 = 7104 twips, which position_region turns back into 592.
        const float X = static_cast<float>(c.pixel.x * tpp);
        const float Y = static_cast<float>(c.pixel.y * tpp);
        // An empty name means that no area at all should hold the position.
        const std::vector<std::string> attendu = *c.aire ? std::vector<std::string>{c.aire} : std::vector<std::string>{};
        EXPECT_EQ(aires(m.regions, X, Y, tpp), attendu) << c.quoi << " at " << tpp << " twips per pixel";
    }
}

TEST_P(AiresParDensite, SectorLookupFindsTheSlot)
{
    Monde m;
    creer_zones(m.ctx);
    const double tpp = GetParam();
    for (const CasPosition& c : positions) {
        // Reset to 8 ("none") before each lookup, because chercher_secteur leaves the value alone
        // when no sector holds the point.
        m.etat.secteur_touche = 8;
        chercher_secteur(m.ctx, position_region(static_cast<float>(c.pixel.x * tpp),
                                                static_cast<float>(c.pixel.y * tpp), tpp));
        const std::string aire = c.aire;
        // "secteurs(" has nine characters, so aire[9] is the slot digit: "secteurs(4)" gives 4.
        const int attendu = aire.starts_with("secteurs(") ? aire[9] - '0' : 8;
        EXPECT_EQ(m.etat.secteur_touche, attendu) << c.quoi;
    }
}

// Runs both parameterised tests at the design density and at 12 twips per pixel.
INSTANTIATE_TEST_SUITE_P(Densites, AiresParDensite, ::testing::Values(15.0, 12.0));

struct CasConversion {
    const char* quoi;
    float twips;
    double tpp;
    int pixel;
};

TEST(PositionRegion, WholeTwipsHalvesToEvenThenTruncatingDivision)
{
    // The twips are rounded half to even, then divided with truncation. For example, 8895.5
    // becomes 8896, and 8896 / 15 = 593.07 → 593. The density is rounded the same way: 7.5 becomes
    // 8 (80 / 8 = 10) and 12.5 becomes 12 (120 / 12 = 10). Negative values truncate toward zero:
    // −20 / 15 = −1.33 → −1.
    const CasConversion cas[] = {
        {"exact multiple", 592 * 15.0f, 15, 592},
        {"remainder dropped, not rounded", 8894.0f, 15, 592},
        {"half rounds down to the even 8894", 8894.5f, 15, 592},
        {"half rounds up to the even 8896", 8895.5f, 15, 593},
        {"just above a half rounds up", 8894.6f, 15, 593},
        {"half rounds up to the even 7104", 7103.5f, 12, 592},
        {"half rounds down to the even 7102", 7102.5f, 12, 591},
        {"real division would give 591.96", 7103.6f, 12, 592},
        {"left of the window: toward zero", -7.0f, 15, 0},
        {"left of the window: toward zero", -20.0f, 15, -1},
        {"7.5 twips per pixel become 8", 80.0f, 7.5, 10},
        {"12.5 twips per pixel become 12", 120.0f, 12.5, 10},
    };
    for (const CasConversion& c : cas) {
        // The same value is passed on both axes, so each case checks x and y alike.
        const Point p = position_region(c.twips, c.twips, c.tpp);
        EXPECT_EQ(p.x, c.pixel) << c.quoi << " (" << c.twips << " / " << c.tpp << ")";
        EXPECT_EQ(p.y, c.pixel) << c.quoi;
    }
}

TEST(PositionRegion, ScreenDenserThanOneTwipPerPixelDoesNotDivideByZero)
{
    // 0.4 twips per pixel would round to 0. The expected pixels equal the twips, so such a density
    // divides by one instead.
    EXPECT_EQ(position_region(300.0f, 40.0f, 0.4), (Point{300, 40}));
}

TEST(PositionReelle, RectanglesSeeFractionalPixels)
{
    // 656.5 pixels: right of the help button for the rectangle test, although
    // the whole-pixel conversion of the region tests gives 656.
    const float X = 7878.0f, Y = 140 * 12.0f;
    // 7878 / 12 is exactly 656.5.
    EXPECT_EQ(position_reelle(X, Y, 12.0), (PointReel{656.5, 140.0}));
    EXPECT_EQ(position_region(X, Y, 12.0).x, 656);
    EXPECT_FALSE(zone_aide().contient(position_reelle(X, Y, 12.0)));
    // At 656 whole pixels the same row is inside the help button, so only the fractional
    // conversion tells the two apart.
    EXPECT_TRUE(zone_aide().contient(position_reelle(656 * 12.0f, Y, 12.0)));
    // The quit zone is wider, so 656.5 lies inside it.
    EXPECT_TRUE(zone_quitter().contient(position_reelle(X, 170 * 12.0f, 12.0)));
}

TEST(CreerZones, BuildsTheNineRegionsFromTheTable)
{
    Monde m;
    creer_zones(m.ctx);
    // Slot 0 is left empty, so sectors are numbered 1 to 7, like secteur_touche.
    EXPECT_EQ(m.regions.nb_secteurs, 7);
    EXPECT_FALSE(m.regions.secteurs[0].has_value());
    // Each region fills its table shape: inside its box, and nearly all of it
    // (edge pixels and the sharp tip of a spur follow the region implementation).
    auto verifier = [](const std::optional<Region>& r, const Rectangle& boite, const char* quoi) {
        ASSERT_TRUE(r.has_value()) << quoi;
        const Rectangle dessin = r->englobant();
        // The region may spill at most one pixel beyond its box on any side.
        EXPECT_TRUE(dessin.x >= boite.x - 1 && dessin.y >= boite.y - 1 && dessin.droite() <= boite.droite() + 1
                    && dessin.bas() <= boite.bas() + 1)
            << quoi;
        EXPECT_GE(dessin.largeur, boite.largeur - 4) << quoi;
        EXPECT_GE(dessin.hauteur, boite.hauteur - 4) << quoi;
    };
    for (size_t i = 1; i <= 7; ++i) {
        const auto& s = table_secteurs()[i - 1].sommets;
        // Bounding box of the table vertices; the + 1 makes right and bottom inclusive.
        int gauche = s[0].x, haut = s[0].y, droite = s[0].x, bas = s[0].y;
        for (const Point& p : s) {
            gauche = std::min(gauche, p.x), haut = std::min(haut, p.y);
            droite = std::max(droite, p.x), bas = std::max(bas, p.y);
        }
        verifier(m.regions.secteurs[i], {gauche, haut, droite - gauche + 1, bas - haut + 1},
                 table_secteurs()[i - 1].nom);
    }
    const auto& c = boite_bouton_central;
    const auto& e = boite_explorateur;
    // These boxes give right − left with no + 1.
    verifier(m.regions.zone_bouton_central, {c[0], c[1], c[2] - c[0], c[3] - c[1]}, "centre");
    verifier(m.regions.zone_explorateur, {e[0], e[1], e[2] - e[0], e[3] - e[1]}, "lens");
    EXPECT_TRUE(m.regions.liberees.empty());
}

TEST(CreerZones, NoTwoHotAreasOverlap)
{
    Monde m;
    creer_zones(m.ctx);
    // Twelve areas: the two round buttons, the seven sectors and the three rectangles, compared
    // pair by pair.
    std::vector<Region> toutes{*m.regions.zone_bouton_central, *m.regions.zone_explorateur};
    for (size_t i = 1; i <= 7; ++i)
        toutes.push_back(*m.regions.secteurs[i]);
    for (const RectangleZone* z : {&zone_minimiser(), &zone_aide(), &zone_quitter()})
        toutes.push_back(Region::rectangle(
            {int(z->x1), int(z->y1), int(z->x2) - int(z->x1) + 1, int(z->y2) - int(z->y1) + 1}));
    for (size_t a = 0; a < toutes.size(); ++a)
        for (size_t b = a + 1; b < toutes.size(); ++b)
            EXPECT_TRUE(toutes[a].inter(toutes[b]).vide()) << a << " and " << b;
}

TEST(Dans, FalseUntilTheRegionExists)
{
    Monde m;
    // Before creer_zones the regions are empty, so dans answers false, and no sector lookup
    // changes the value either.
    EXPECT_FALSE(dans(m.regions.zone_bouton_central, Point{592, 426}));
    m.etat.secteur_touche = 8;
    chercher_secteur(m.ctx, Point{570, 530});
    EXPECT_EQ(m.etat.secteur_touche, 8);
}

TEST(ChercherSecteur, TestsEverySectorAndTheHighestSlotWins)
{
    Monde m;
    creer_zones(m.ctx);
    // Two slots made to overlap: a lookup that stopped at the first match would give 2.
    const Region carre = Region::polygone({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, Remplissage::Enroulement);
    m.regions.secteurs[2] = carre;
    m.regions.secteurs[5] = carre;
    m.etat.secteur_touche = 8;
    // (5,5) lies in both slots; getting 5 shows that the last matching slot is the one kept.
    chercher_secteur(m.ctx, Point{5, 5});
    EXPECT_EQ(m.etat.secteur_touche, 5);
}

TEST(ChercherSecteur, NoSectorLeavesTheValueAlone)
{
    Monde m;
    creer_zones(m.ctx);
    m.etat.secteur_touche = 8;
    chercher_secteur(m.ctx, Point{120, 450});
    EXPECT_EQ(m.etat.secteur_touche, 8);
    chercher_secteur(m.ctx, Point{592, 426}); // the centre button is no sector
    EXPECT_EQ(m.etat.secteur_touche, 8);
}

} // namespace
} // namespace dalmor
