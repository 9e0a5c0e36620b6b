/*
 * Painting helpers that give the machine its materials: tiled brushed-metal streaks, bevel rims
 * made by subtracting a shape from shifted copies of itself, shadows from offset copies, screws,
 * highlights and turned discs. Two caches sit behind mutexes: streak tiles keyed by device pixel
 * ratio, and bevel rims keyed by a hash of the shape's points and width. `brosser`,
 * `ombre_interieure`, `vis`, `reflet` and `disque_tourne` change clip, opacity, pen or brush only
 * between save and restore. `biseau` and `ombre` only fill paths.
 */
#include "shell/art/materiaux.h"

#include "formats/arrondi.h"

#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QPaintDevice>
#include <QRadialGradient>
#include <cmath>
#include <map>
#include <unordered_map>
#include <random>
#include <vector>

namespace dalmor::art {

namespace {

// One tile of streaks, 256 x 64 logical pixels, made at the device density:
// white or black hairlines of varying strength, long along x, wrapping at the
// tile's edges.
QImage fabriquer_texture(qreal dpr)
{
    // The tile's size in device pixels is the 256 x 64 logical size scaled by `dpr` and passed
    // through `entier_pair`.
    const int w = entier_pair(256 * dpr);
    const int h = entier_pair(64 * dpr);
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A fixed seed makes every tile draw the same random sequence, so the streaks come out the
    // same on every run and at every density.
    std::minstd_rand alea(2000);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    std::vector<float> bruit(static_cast<size_t>(w)), lisse(static_cast<size_t>(w));
    // The moving-average window grows with density and is kept to at least 2 samples.
    const int fenetre = std::max(2, entier_pair(20 * dpr));
    for (int y = 0; y < h; ++y) {
        // One offset per row, in [-0.5, 0.5], makes each hairline lighter or darker as a whole.
        const float ligne = u(alea) * 0.5f;
        for (float& b : bruit)
            b = u(alea);
        // The sum starts with the first `fenetre` samples; `k % w` keeps the index in range even
        // when the window is wider than the row.
        float somme = 0;
        for (int k = 0; k < fenetre; ++k)
            somme += bruit[size_t(k % w)];
        // A circular moving average: each step adds the sample `fenetre` ahead, wrapping past the
        // right edge, and drops the sample at x. So `lisse[x]` is the mean of `bruit[x ..
        // x+fenetre-1]` modulo w, and the row joins seamlessly where tiles meet.
        for (int x = 0; x < w; ++x) {
            lisse[size_t(x)] = somme / float(fenetre);
            somme += bruit[size_t((x + fenetre) % w)] - bruit[size_t(x)];
        }
        auto* rangee = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The row offset, the smoothed noise amplified 2.2 times and a faint per-pixel grain,
            // clamped to [-1, 1].
            const float v = std::clamp(ligne + lisse[size_t(x)] * 2.2f + u(alea) * 0.08f, -1.f, 1.f);
            // Strength sets alpha up to 110: v = 0.5 gives 55. In premultiplied ARGB, (a, a, a, a)
            // is white at alpha a, so positive values lighten and negative ones darken.
            const int a = int(std::fabs(v) * 110.f);
            rangee[x] = v > 0 ? qRgba(a, a, a, a) : qRgba(0, 0, 0, a);
        }
    }
    // With the ratio set, `drawImage` places the tile at its 256 x 64 logical size.
    img.setDevicePixelRatio(dpr);
    return img;
}

const QImage& texture(qreal dpr)
{
    static QMutex garde;
    static std::map<int, QImage> faites;
    QMutexLocker verrou(&garde);
    // The key is the ratio in hundredths, so nearby ratios share a tile. The map keeps every
    // density it has seen, and its nodes stay put on insertion, so the returned reference stays
    // valid.
    const int cle = entier_pair(dpr * 100);
    auto it = faites.find(cle);
    if (it == faites.end())
        it = faites.emplace(cle, fabriquer_texture(dpr)).first;
    return it->second;
}

QColor avec_alpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

} // namespace

QPainterPath cercle(QPointF centre, qreal rayon)
{
    QPainterPath p;
    p.addEllipse(centre, rayon, rayon);
    return p;
}

void brosser(QPainter& p, const QPainterPath& forme, qreal opacite, const QRectF& zone)
{
    const qreal dpr = p.device()->devicePixelRatioF();
    const QImage& t = texture(dpr);
    // The tile's size in logical pixels, the step of the tiling below.
    const qreal tw = t.width() / dpr, th = t.height() / dpr;
    // Only where the shape meets the zone being painted; nothing is drawn if they do not meet.
    const QRectF r = forme.boundingRect() & zone;
    if (r.isEmpty())
        return;
    p.save();
    p.setClipPath(forme, Qt::IntersectClip);
    p.setOpacity(p.opacity() * opacite);
    // Tiles start at multiples of the tile size, so they line up with the window's origin whatever
    // the zone. With r.left() = 300 and tw = 256, the first column starts at 256.
    for (qreal y = std::floor(r.top() / th) * th; y < r.bottom(); y += th)
        for (qreal x = std::floor(r.left() / tw) * tw; x < r.right(); x += tw)
            p.drawImage(QPointF(x, y), t);
    p.restore();
}

namespace {

// The two rims of a shape: what of it is not covered by itself shifted down
// right (its top-left rim), and up left (its bottom-right rim). Boolean
// operations on paths are the slow part of the painting and the same shapes
// come back for every picture: they are kept, keyed by the shape's points.
struct Rims {
    QPainterPath haut, bas;
};

// Mixes the width with each element's coordinates and type, then the fill rule, so the same points
// at the same width give the same key.
size_t cle(const QPainterPath& forme, qreal largeur)
{
    size_t h = std::hash<double>()(largeur);
    for (int i = 0; i < forme.elementCount(); ++i) {
        const QPainterPath::Element e = forme.elementAt(i);
        h = h * 1000003u ^ std::hash<double>()(e.x * 7919.0 + e.y) ^ size_t(e.type);
    }
    return h ^ size_t(forme.fillRule());
}

// The lookup holds the lock, but the slow subtraction runs outside it. Two threads may then build
// the same rims, and `emplace` keeps the first entry. Past 1000 entries the whole cache is
// emptied.
Rims rims(const QPainterPath& forme, qreal largeur)
{
    static QMutex garde;
    static std::unordered_map<size_t, Rims> faits;
    const size_t k = cle(forme, largeur);
    {
        QMutexLocker verrou(&garde);
        auto it = faits.find(k);
        if (it != faits.end())
            return it->second;
    }
    // `haut` is what the copy shifted down-right does not cover, a band of width `largeur` along
    // the top-left edges; `bas` is the same for the copy shifted up-left.
    Rims r{forme.subtracted(forme.translated(largeur, largeur)),
           forme.subtracted(forme.translated(-largeur, -largeur))};
    QMutexLocker verrou(&garde);
    if (faits.size() > 1000)
        faits.clear();
    faits.emplace(k, r);
    return r;
}

} // namespace

void biseau(QPainter& p, const QPainterPath& forme, qreal largeur, const QColor& clair,
            const QColor& sombre)
{
    // The rims are built from the absolute width, so raised and sunk bevels share a cache entry.
    // The sign only swaps the colours: at -1.5 the top-left rim is dark and the bottom-right one
    // light.
    const Rims r = rims(forme, std::fabs(largeur));
    p.fillPath(r.haut, largeur >= 0 ? clair : sombre);
    p.fillPath(r.bas, largeur >= 0 ? sombre : clair);
}

void ombre(QPainter& p, const QPainterPath& forme, QPointF decalage, qreal flou, int alpha)
{
    // A few offset copies make the penumbra; cheaper than blurring.
    const QPointF etale(flou * 0.5, flou * 0.5);
    // Three copies along the diagonal, each at a third of the alpha (120 gives 40 each), so the
    // shadow is darkest where all three overlap and fades at its edges.
    p.fillPath(forme.translated(decalage - etale), QColor(0, 0, 0, alpha / 3));
    p.fillPath(forme.translated(decalage), QColor(0, 0, 0, alpha / 3));
    p.fillPath(forme.translated(decalage + etale), QColor(0, 0, 0, alpha / 3));
}

void ombre_interieure(QPainter& p, const QPainterPath& forme, qreal profondeur, int alpha)
{
    // the shape's own edge seen through itself, shifted: a crescent along
    // the top-left inner edge, deeper ones fainter
    p.save();
    p.setClipPath(forme, Qt::IntersectClip);
    // The rectangle reaches past the shape by `profondeur + 4` on the top-left, so the part of the
    // shape the shifted copy leaves bare there lies inside it.
    const QRectF b = forme.boundingRect().adjusted(-profondeur - 4, -profondeur - 4, 4, 4);
    const int pas = 3;
    // Shifts of a third, two thirds and all of the depth, each at `alpha / pas`. The crescents
    // overlap most near the edge: a depth of 3 at alpha 150 gives three layers of 50 at shifts 1,
    // 2 and 3.
    for (int i = 1; i <= pas; ++i) {
        const qreal d = profondeur * i / pas;
        QPainterPath cache;
        cache.setFillRule(Qt::OddEvenFill);
        cache.addRect(b);
        cache.addPath(forme.translated(d, d));
        p.fillPath(cache, QColor(0, 0, 0, alpha / pas));
    }
    p.restore();
}

void vis(QPainter& p, QPointF c, qreal r)
{
    p.save();
    p.setPen(Qt::NoPen);
    // counterbore
    p.setBrush(QColor(20, 26, 36, 120));
    // A dark disc 1.1 larger than the head, offset down-right.
    p.drawEllipse(c + QPointF(0.4, 0.6), r + 1.1, r + 1.1);
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
    g.setColorAt(0, QColor(235, 240, 246));
    g.setColorAt(0.5, QColor(160, 171, 186));
    g.setColorAt(1, QColor(78, 88, 104));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    const qreal l = r * 0.62;
    // The slot's light lip, offset half a pixel down-right, is drawn first; the dark cross then
    // covers all of it but that edge.
    p.setPen(QPen(QColor(255, 255, 255, 150), r * 0.28, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-l + 0.5, 0.5), c + QPointF(l + 0.5, 0.5));
    p.drawLine(c + QPointF(0.5, -l + 0.5), c + QPointF(0.5, l + 0.5));
    p.setPen(QPen(QColor(30, 36, 46, 220), r * 0.28, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-l, 0), c + QPointF(l, 0));
    p.drawLine(c + QPointF(0, -l), c + QPointF(0, l));
    p.restore();
}

void reflet(QPainter& p, const QRectF& b, int alpha)
{
    // The highlight ellipse spans the middle 60% of the box's width and 42% of its height,
    // starting 7% down: a 20 x 20 box gives 12 x 8.4 at (4, 1.4) from its corner.
    const QRectF r(b.left() + b.width() * 0.2, b.top() + b.height() * 0.07, b.width() * 0.6,
                   b.height() * 0.42);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255, alpha));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r);
    p.restore();
}

void disque_tourne(QPainter& p, QPointF c, qreal rayon, const QColor& base)
{
    // Starting at 135 degrees, the stops run light, base, dark, base twice round, giving two
    // bright and two dark sectors facing each other.
    QConicalGradient g(c, 135);
    const QColor clair = base.lighter(135), sombre = base.darker(135);
    g.setColorAt(0.0, clair);
    g.setColorAt(0.12, base);
    g.setColorAt(0.25, sombre);
    g.setColorAt(0.38, base);
    g.setColorAt(0.5, clair);
    g.setColorAt(0.62, base);
    g.setColorAt(0.75, sombre);
    g.setColorAt(0.88, base);
    g.setColorAt(1.0, clair);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, rayon, rayon);
    // turning marks: fine concentric rings
    QRadialGradient anneaux(c, 2.6);
    anneaux.setSpread(QGradient::RepeatSpread);
    anneaux.setColorAt(0, avec_alpha(Qt::white, 20));
    anneaux.setColorAt(0.5, avec_alpha(Qt::black, 16));
    anneaux.setColorAt(1, avec_alpha(Qt::white, 20));
    p.setBrush(anneaux);
    // Inset 1.5 so the rings stop short of the disc's rim.
    p.drawEllipse(c, rayon - 1.5, rayon - 1.5);
    p.restore();
}

} // namespace dalmor::art
