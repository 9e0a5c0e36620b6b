// The artwork: sizes at every density, the skin's shape against the window
// outline, the pictures lining up with the skin they light up, and the
// keyboard's focus mark.

#include "shell/art/art.h"
#include "shell/art/art_inclus.h"
#include "shell/art/focus.h"
#include "parts/focus.h"
#include "shell/art/peinture.h"

#include "state/testing/monde.h"
#include "shape/forme.h"
#include "shape/zones.h"
#include "state/vue_memoire.h"
#include "platform/passerelle_qt.h"

#include <gtest/gtest.h>

#include <QPolygonF>
#include <cmath>
#include <vector>

namespace dalmor {
namespace {

Region fenetre()
{
    test::Monde m;
    return creer_forme(m.ctx, 1.0f, 1.0f, 0, 0);
}

const QImage& peau(qreal dpr)
{
    static const QImage une = peindre_peau(1.0);
    static const QImage deux = peindre_peau(2.0);
    return dpr == 1.0 ? une : deux;
}

TEST(Art, EveryPictureHasItsSizeAtEveryDensity)
{
    int images = 0;
    for (const DefinitionControle& d : table_controles()) {
        const QImage une = peindre_image(d.id, 1.0);
        if (d.image_largeur == 0) {
            EXPECT_TRUE(une.isNull()) << d.nom << " has no picture";
            continue;
        }
        ++images;
        ASSERT_FALSE(une.isNull()) << d.nom;
        EXPECT_EQ(une.size(), QSize(d.image_largeur, d.image_hauteur)) << d.nom;
        EXPECT_EQ(une.devicePixelRatio(), 1.0);
        const QImage deux = peindre_image(d.id, 2.0);
        EXPECT_EQ(deux.size(), QSize(d.image_largeur, d.image_hauteur) * 2) << d.nom;
        EXPECT_EQ(deux.devicePixelRatio(), 2.0);
        const QImage fraction = peindre_image(d.id, 1.5);
        EXPECT_EQ(fraction.size(), QSize(int(std::ceil(d.image_largeur * 1.5)), int(std::ceil(d.image_hauteur * 1.5))))
            << d.nom;
        EXPECT_EQ(fraction.deviceIndependentSize().toSize(), QSize(d.image_largeur, d.image_hauteur)) << d.nom;
    }
    EXPECT_EQ(images, 23);
}

TEST(Art, SkinAndIconSizes)
{
    EXPECT_EQ(peau(1).size(), QSize(800, 600));
    EXPECT_EQ(peau(2).size(), QSize(1600, 1200));
    EXPECT_EQ(peau(2).devicePixelRatio(), 2.0);
    const QImage icone = peindre_icone();
    EXPECT_EQ(icone.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(icone.pixel(16, 16)), 255);
    EXPECT_EQ(qAlpha(icone.pixel(0, 0)), 0); // a round mark
}

// Opaque pixels of the skin against the window outline: they may differ only
// in a band of `bande` logical pixels along the outline's edge, and pixels
// further out are fully transparent.
void comparer_a_la_forme(const QImage& img, qreal dpr, int bande)
{
    const QRegion r = qregion(fenetre());
    std::vector<char> dedans(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            dedans[size_t(y * 800 + x)] = r.contains(QPoint(x, y));
    auto pres_du_bord = [&](int x, int y) {
        const bool ici = dedans[size_t(y * 800 + x)];
        for (int dy = -bande; dy <= bande; ++dy)
            for (int dx = -bande; dx <= bande; ++dx) {
                const int u = x + dx, v = y + dy;
                const bool la = u >= 0 && v >= 0 && u < 800 && v < 600 && dedans[size_t(v * 800 + u)];
                if (la != ici)
                    return true;
            }
        return false;
    };
    int desaccords = 0, hors_bande = 0;
    for (int Y = 0; Y < img.height(); ++Y)
        for (int X = 0; X < img.width(); ++X) {
            const int x = std::min(799, int(X / dpr)), y = std::min(599, int(Y / dpr));
            const int a = qAlpha(img.pixel(X, Y));
            const bool opaque = a > 127;
            if (opaque == bool(dedans[size_t(y * 800 + x)]) && (opaque || a == 0))
                continue;
            ++desaccords;
            if (!pres_du_bord(x, y))
                ++hors_bande;
        }
    EXPECT_EQ(hors_bande, 0) << desaccords << " pixels differ along the edge";
}

TEST(Art, CompiledInArtworkIsTheOnePaintedNow)
{
    const QImage incluse = peau_incluse();
    ASSERT_FALSE(incluse.isNull());
    EXPECT_EQ(incluse, peindre_peau(1.0).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    for (const auto& d : table_controles()) {
        const QImage image = image_incluse(d.id);
        EXPECT_EQ(image.isNull(), d.image_largeur == 0) << d.nom;
        if (!image.isNull()) {
            EXPECT_EQ(image, peindre_image(d.id, 1.0).convertToFormat(QImage::Format_ARGB32_Premultiplied)) << d.nom;
        }
    }
}

TEST(Art, SkinHasTheWindowsShape)
{
    comparer_a_la_forme(peau(1), 1.0, 2);
}

TEST(Art, SkinHasTheWindowsShapeAtTwiceTheDensity)
{
    comparer_a_la_forme(peau(2), 2.0, 2);
}

TEST(Art, EdgePointsAndHolesOnTheSkin)
{
    struct Cas {
        int x, y;
        bool opaque;
    };
    const Cas cas[] = {{0, 0, false},    {795, 250, false}, {785, 250, true}, {90, 205, false},
                       {86, 293, false}, {60, 205, true},   {110, 205, true}, {60, 293, true},
                       {200, 507, false}, {200, 495, true}, {200, 520, true}, {420, 30, false}};
    for (qreal dpr : {1.0, 2.0})
        for (const Cas& c : cas) {
            const int a = qAlpha(peau(dpr).pixel(int(c.x * dpr), int(c.y * dpr)));
            EXPECT_EQ(a, c.opaque ? 255 : 0) << c.x << "," << c.y << " at " << dpr;
        }
    // the whole of each hole, but for its antialiased rim, shows the desktop
    for (const auto* trou : {&trou_haut(), &trou_bas()}) {
        QPolygonF poly;
        for (const Point& v : *trou)
            poly << QPointF(v.x, v.y);
        const QRect b = poly.boundingRect().toRect();
        for (int y = b.top(); y <= b.bottom(); ++y)
            for (int x = b.left(); x <= b.right(); ++x) {
                bool loin = true;
                for (int dy = -1; dy <= 1 && loin; ++dy)
                    for (int dx = -1; dx <= 1 && loin; ++dx)
                        loin = poly.containsPoint(QPointF(x + dx, y + dy), Qt::OddEvenFill);
                if (loin) {
                    EXPECT_EQ(qAlpha(peau(1).pixel(x, y)), 0) << x << "," << y;
                }
            }
    }
}

TEST(Art, TwiceTheDensityIsPaintedNotScaled)
{
    // A copy scaled up from 800 x 600 would repeat every pixel in 2 x 2 blocks.
    const QImage& img = peau(2);
    int blocs = 0, detailles = 0;
    for (int y = 0; y + 1 < img.height(); y += 2)
        for (int x = 0; x + 1 < img.width(); x += 2) {
            const QRgb a = img.pixel(x, y);
            if (qAlpha(a) != 255)
                continue;
            ++blocs;
            if (img.pixel(x + 1, y) != a || img.pixel(x, y + 1) != a || img.pixel(x + 1, y + 1) != a)
                ++detailles;
        }
    EXPECT_GT(detailles, blocs / 2);
}

// Where the window shows a control's picture: its place rounded to the nearest
// whole pixel.
QPoint montree(Controle c)
{
    const DefinitionControle& d = definition(c);
    return QPoint(int(std::lround(d.gauche / 15.0)), int(std::lround(d.haut / 15.0)));
}

// Share of the picture's pixels that are the skin's own, within a tolerance.
double part_commune(const QImage& image, const QImage& skin, QPoint ou, double dpr, QImage* ecarts = nullptr)
{
    const QImage crop = skin.copy(QRect(ou * dpr, image.size()));
    int pareils = 0;
    if (ecarts) {
        *ecarts = QImage(image.size(), QImage::Format_Grayscale8);
        ecarts->fill(0);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), b = crop.pixel(x, y);
            const bool pareil = std::abs(qRed(a) - qRed(b)) <= 6 && std::abs(qGreen(a) - qGreen(b)) <= 6 &&
                                std::abs(qBlue(a) - qBlue(b)) <= 6;
            pareils += pareil;
            if (ecarts && !pareil)
                ecarts->setPixel(x, y, 255);
        }
    return double(pareils) / (image.width() * image.height());
}

TEST(Art, PanelPictureIsTheGreenScreenOfTheSkin)
{
    for (qreal dpr : {1.0, 2.0}) {
        const QImage panneau = peindre_image(Controle::zone_texte, dpr);
        // the box cuts the picture at 187 pixels: compare what shows
        const QRect boite(0, 0, int(187 * dpr), int(273 * dpr));
        EXPECT_GT(part_commune(panneau.copy(boite), peau(dpr), montree(Controle::zone_texte), dpr),
                  0.99)
            << dpr;
    }
}

TEST(Art, LitSectorPicturesLineUpWithTheirSector)
{
    for (int slot = 1; slot <= 7; ++slot) {
        const Controle c = image_secteur(slot);
        const QPoint ou = montree(c);
        QImage ecarts;
        const double commun = part_commune(peindre_image(c, 1.0), peau(1), ou, 1.0, &ecarts);
        // the sector lights up; the skin around it stays as it is
        EXPECT_GT(commun, 0.25) << slot;
        EXPECT_LT(commun, 0.9) << slot;
        // and what lights up is the sector of that slot
        QPolygonF poly;
        for (const Point& v : table_secteurs()[size_t(slot - 1)].sommets)
            poly << QPointF(v.x, v.y);
        int dans = 0, total = 0;
        for (int y = 0; y < ecarts.height(); ++y)
            for (int x = 0; x < ecarts.width(); ++x)
                if (qGray(ecarts.pixel(x, y))) {
                    ++total;
                    dans += poly.containsPoint(QPointF(ou.x() + x + 0.5, ou.y() + y + 0.5), Qt::OddEvenFill);
                }
        EXPECT_GT(dans, total * 0.7) << "slot " << slot << ": " << dans << " of " << total;
    }
}

TEST(Art, OtherPicturesLineUpWithTheSkin)
{
    // Each shows a lit or pressed part at its place: a good share of every
    // picture is still the skin there, at both densities.
    const Controle images[] = {Controle::button_minimize, Controle::button_aide, Controle::button_quitter,
                               Controle::button_explore_on, Controle::button_lancer, Controle::button_ouvrir,
                               Controle::button_installer, Controle::button_Telecharger,
                               Controle::bouton_lancer_on, Controle::bouton_ouvrir_on,
                               Controle::button_installer_on, Controle::button_telecharger_on,
                               Controle::bouton_rouge_on};
    for (qreal dpr : {1.0, 2.0})
        for (Controle c : images) {
            const QImage i = peindre_image(c, dpr);
            const double commun = part_commune(i, peau(dpr), montree(c), dpr);
            EXPECT_GT(commun, 0.12) << definition(c).nom << " at " << dpr;
            EXPECT_LT(commun, 0.97) << definition(c).nom << " shows nothing of its own";
        }
}

TEST(Art, FlagsShowTheirColours)
{
    // french_flag_picture shows the United Kingdom, english_flag_picture France.
    const QImage uk = peindre_image(Controle::french_flag_picture, 1.0);
    const QRgb centre = uk.pixel(uk.width() / 2, uk.height() / 2);
    EXPECT_GT(qRed(centre), 150); // the red cross
    EXPECT_LT(qBlue(centre), 120);
    const QRgb coin = uk.pixel(3, uk.height() / 2 - 4);
    EXPECT_GT(qBlue(coin), qRed(coin)); // the blue field
    const QImage fr = peindre_image(Controle::english_flag_picture, 1.0);
    // what shows in its 37 x 20 box: blue, white, red bands
    const QRgb bleu = fr.pixel(6, 10), blanc = fr.pixel(18, 10), rouge = fr.pixel(31, 10);
    EXPECT_GT(qBlue(bleu), qRed(bleu) + 60);
    EXPECT_GT(qGray(blanc), 200);
    EXPECT_GT(qRed(rouge), qBlue(rouge) + 80);
}

TEST(Art, SectorLetteringReadsClockwiseFromTheUpperLeft)
{
    // slots go clockwise from the bottom; reading from the upper left:
    const char* attendu[] = {"HOME", "WEB", "HARD", "CREA", "MAG", "VITAL", "TOOLS"};
    const int places[] = {4, 5, 6, 7, 1, 2, 3};
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ(art::lettrage_secteur(places[i]), attendu[i]);
}

} // namespace
} // namespace dalmor

namespace dalmor {
namespace {

// The focus mark: round every part that takes the focus, on the window, as
// sharp at twice the density, and nowhere else.
TEST(MarqueFocus, RingsEveryFocusablePartOnTheWindowAtEveryDensity)
{
    const Region f = fenetre();
    for (int i = 0; i < nb_parties; ++i) {
        const auto partie = static_cast<Partie>(i);
        const QPainterPath contour = art::contour_focus(partie);
        // Every part that takes the focus, in help mode at least.
        const bool focalisable = dalmor::focalisable(partie, true);
        ASSERT_EQ(contour.isEmpty(), !focalisable) << i;
        if (!focalisable)
            continue;
        // Its middle lies on the window's own surface.
        const QPointF milieu = contour.boundingRect().center();
        EXPECT_TRUE(f.contient(int(milieu.x()), int(milieu.y()))) << i;
        const QRect pres = contour.boundingRect().toAlignedRect().adjusted(-4, -4, 4, 4);
        int peints[2] = {0, 0};
        for (int k : {0, 1}) {
            const qreal dpr = k + 1.0;
            QImage img(QSize(800, 600) * dpr, QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(dpr);
            img.fill(Qt::transparent);
            QPainter p(&img);
            art::peindre_focus(p, partie);
            p.end();
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qAlpha(img.pixel(x, y)) != 0) {
                        ++peints[k];
                        if (!pres.contains(int(x / dpr), int(y / dpr)))
                            ADD_FAILURE() << "part " << i << " paints at " << x << "," << y << " x" << dpr;
                    }
        }
        EXPECT_GT(peints[0], 40) << i;
        // Painted at the density, not scaled: four times the pixels, give or take the edges.
        EXPECT_NEAR(double(peints[1]) / peints[0], 4.0, 0.8) << i;
    }
}

} // namespace
} // namespace dalmor
