// Our regions against what the toolkit makes of the same inputs: the window
// outline and the nine hot areas from the shape code's own tables, pixel for
// pixel over the whole window, and generated polygons and combinations.

#include "geometry/region.h"
#include "shape/tests/points_contour.h"
#include "tables_qt.h"

#include <gtest/gtest.h>

#include <QPolygon>
#include <QRegion>
#include <random>
#include <string>

namespace dalmor {
namespace {

QPolygon polygone_qt(const std::vector<QPoint>& v) { return QPolygon(v.begin(), v.end()); }

template <typename Suite>
std::vector<Point> points(const Suite& q)
{
    std::vector<Point> r;
    for (const QPoint& p : q)
        r.push_back({p.x(), p.y()});
    return r;
}

std::vector<Rectangle> rectangles_qt(const QRegion& q)
{
    std::vector<Rectangle> r;
    for (const QRect& x : q)
        r.push_back({x.x(), x.y(), x.width(), x.height()});
    return r;
}

// The window and a margin round it.
const QRect fenetre(-10, -10, 820, 620);

testing::AssertionResult memes_pixels(const Region& a, const QRegion& q, QRect zone = fenetre)
{
    long differents = 0;
    std::string premiers;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (a.contient(x, y) != q.contains(QPoint(x, y)) && ++differents <= 5)
                premiers += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    if (differents == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << differents << " pixels differ, first:" << premiers;
}

// Same pixels, same area and the same rectangles in the same order: both keep
// their regions as merged bands.
void comparer(const Region& a, const QRegion& q, QRect zone = fenetre)
{
    EXPECT_TRUE(memes_pixels(a, q, zone));
    std::int64_t aire_qt = 0;
    for (const QRect& r : q)
        aire_qt += std::int64_t(r.width()) * r.height();
    EXPECT_EQ(a.aire(), aire_qt);
    EXPECT_EQ(a.rectangles(), rectangles_qt(q));
    const QRect b = q.boundingRect();
    EXPECT_EQ(a.englobant(), (Rectangle{b.x(), b.y(), b.width(), b.height()}));
}

// The outline as the window gets it: the outer edge, alternate filling, minus
// the holes.
Region contour()
{
    Region r = Region::polygone(points(tables_qt::contour_exterieur()), Remplissage::Alterne);
    for (const auto& trou : tables_qt::trous())
        r = r.moins(Region::polygone(points(trou), Remplissage::Alterne));
    return r;
}

QRegion contour_qt()
{
    QRegion r(polygone_qt(tables_qt::contour_exterieur()), Qt::OddEvenFill);
    for (const auto& trou : tables_qt::trous())
        r = r.subtracted(QRegion(polygone_qt(trou), Qt::OddEvenFill));
    return r;
}

Region ellipse(const std::array<int, 4>& b) { return Region::ellipse(b[0], b[1], b[2], b[3]); }

QRegion ellipse_qt(const std::array<int, 4>& b)
{
    return QRegion(QRect(b[0], b[1], b[2] - b[0], b[3] - b[1]), QRegion::Ellipse);
}

TEST(RegionContreQt, ContourDeLaFenetre)
{
    const Region a = contour();
    ASSERT_FALSE(a.vide());
    comparer(a, contour_qt());
}

TEST(RegionContreQt, ZonesSensibles)
{
    for (const auto& s : tables_qt::secteurs()) {
        SCOPED_TRACE(s.nom);
        comparer(Region::polygone(points(s.sommets), Remplissage::Enroulement),
                 QRegion(polygone_qt(s.sommets), Qt::WindingFill));
    }
    for (const auto& boite : {tables_qt::boite_bouton_central(), tables_qt::boite_explorateur()}) {
        SCOPED_TRACE(boite[0]);
        comparer(ellipse(boite), ellipse_qt(boite));
    }
}

TEST(RegionContreQt, PetitesEllipses)
{
    const std::array<int, 4> boites[] = {
        {0, 0, 1, 1}, {4, 7, 6, 10}, {0, 0, 5, 5}, {0, 0, 6, 6}, {10, 20, 17, 24}, {-3, -2, 2, 6},
    };
    for (const auto& b : boites) {
        SCOPED_TRACE(testing::Message() << b[0] << "," << b[1] << "," << b[2] << "," << b[3]);
        comparer(ellipse(b), ellipse_qt(b), QRect(b[0] - 2, b[1] - 2, b[2] - b[0] + 4, b[3] - b[1] + 4));
    }
}

// Elsewhere the outline's points may fall a pixel apart from the toolkit's:
// where the two differ, both have pixels and neither has pixels within two
// pixels, and the differences are a small part of the edge.
TEST(RegionContreQt, EllipsesQuelconquesPresDuBord)
{
    for (int w = 5; w <= 80; w += 3)
        for (int h = 5; h <= 80; h += 2) {
            const std::array<int, 4> b{5, 9, 5 + w, 9 + h};
            const Region a = ellipse(b);
            const QRegion q = ellipse_qt(b);
            int differents = 0;
            for (int y = 8; y <= 10 + h; ++y)
                for (int x = 4; x <= 6 + w; ++x) {
                    if (a.contient(x, y) == q.contains(QPoint(x, y)))
                        continue;
                    ++differents;
                    bool les_deux = false, aucun = false;
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx) {
                            const bool pa = a.contient(x + dx, y + dy);
                            const bool pq = q.contains(QPoint(x + dx, y + dy));
                            les_deux = les_deux || (pa && pq);
                            aucun = aucun || (!pa && !pq);
                        }
                    ASSERT_TRUE(les_deux && aucun) << w << "x" << h << " at " << x << "," << y;
                }
            EXPECT_LE(differents, (w + h) / 2) << w << "x" << h;
        }
}

TEST(RegionContreQt, PointsTemoinsDuContour)
{
    const Region a = contour();
    for (const test::PointTemoin& c : test::points_temoins_contour)
        EXPECT_EQ(a.contient(c.x, c.y), c.dedans) << c.ou;
}

TEST(RegionContreQt, PointsTemoinsDesZones)
{
    const auto secteurs = tables_qt::secteurs();
    std::vector<Region> zones;
    for (const auto& s : secteurs)
        zones.push_back(Region::polygone(points(s.sommets), Remplissage::Enroulement));
    const Region bouton = ellipse(tables_qt::boite_bouton_central());
    const Region explorateur = ellipse(tables_qt::boite_explorateur());

    EXPECT_TRUE(bouton.contient(592, 426)); // middle of the red button
    EXPECT_TRUE(explorateur.contient(729, 249)); // middle of the lens
    // The magazine sector's spur runs down below the wheel.
    EXPECT_TRUE(zones[0].contient(570, 530));
    EXPECT_TRUE(zones[0].contient(575, 560));
    for (const Region& s : zones) {
        EXPECT_FALSE(s.contient(592, 426));
        EXPECT_FALSE(s.contient(729, 249));
    }

    // No two hot areas share a pixel.
    zones.push_back(bouton);
    zones.push_back(explorateur);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        EXPECT_FALSE(zones[i].vide()) << i;
        for (std::size_t j = i + 1; j < zones.size(); ++j)
            EXPECT_TRUE(zones[i].inter(zones[j]).vide()) << i << " and " << j;
    }
}

// Generated polygons, self-crossing ones among them, with both rules.
TEST(RegionContreQt, PolygonesQuelconques)
{
    std::mt19937 hasard(18);
    for (int essai = 0; essai < 1500; ++essai) {
        const int n = 3 + static_cast<int>(hasard() % 10);
        const int etendue = essai % 3 == 0 ? 12 : 70; // small ones tie on edges often
        QPolygon q;
        for (int i = 0; i < n; ++i)
            q << QPoint(static_cast<int>(hasard() % etendue) - 5, static_cast<int>(hasard() % etendue) - 5);
        SCOPED_TRACE(testing::Message() << "essai " << essai);
        const QRect zone(-7, -7, etendue + 4, etendue + 4);
        comparer(Region::polygone(points(q), Remplissage::Alterne), QRegion(q, Qt::OddEvenFill), zone);
        comparer(Region::polygone(points(q), Remplissage::Enroulement), QRegion(q, Qt::WindingFill), zone);
        if (HasFailure())
            return;
    }
}

QRegion en_qregion(const Region& r)
{
    QRegion q;
    for (const Rectangle& x : r.rectangles())
        q += QRect(x.x, x.y, x.largeur, x.hauteur);
    return q;
}

// Combinations of generated polygons, ellipses and rectangles, each handed to
// the toolkit as our own rectangles so that only the combining is compared.
TEST(RegionContreQt, Combinaisons)
{
    std::mt19937 hasard(7);
    auto tirer = [&hasard](int k) -> Region {
        auto v = [&hasard] { return static_cast<int>(hasard() % 60); };
        switch (k % 3) {
        case 0: {
            std::vector<Point> p;
            for (int i = 0; i < 6; ++i)
                p.push_back({v(), v()});
            return Region::polygone(p, k % 2 ? Remplissage::Alterne : Remplissage::Enroulement);
        }
        case 1:
            return Region::rectangle({v(), v(), 1 + v() / 2, 1 + v() / 3});
        default:
            return Region::ellipse(v() / 2, v() / 2, 30 + v() / 2, 30 + v() / 2);
        }
    };
    for (int essai = 0; essai < 600; ++essai) {
        const Region a = tirer(essai);
        const Region b = tirer(essai / 3);
        const QRegion qa = en_qregion(a);
        const QRegion qb = en_qregion(b);
        SCOPED_TRACE(testing::Message() << "essai " << essai);
        ASSERT_EQ(a.rectangles(), rectangles_qt(qa));
        const QRect zone(-2, -2, 100, 100);
        comparer(a.uni(b), qa.united(qb), zone);
        comparer(a.inter(b), qa.intersected(qb), zone);
        comparer(a.moins(b), qa.subtracted(qb), zone);
        comparer(a.ou_exclusif(b), qa.xored(qb), zone);
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace dalmor
