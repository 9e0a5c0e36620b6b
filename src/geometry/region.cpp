#include "geometry/region.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace dalmor {

namespace {

// A run of columns [debut, fin) inside one band.
struct Segment {
    int debut;
    int fin;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// Rows [haut, bas) that all hold the same segments, sorted, disjoint and
// separated by at least one column.
struct Bande {
    int haut;
    int bas;
    std::vector<Segment> segments;
};

// Gathers bands from top to bottom and keeps the canonical form while doing
// so: empty bands dropped, a band that continues the one above with the same
// segments joins it.
class Assembleur {
public:
    void ajouter(int haut, int bas, std::vector<Segment> segments)
    {
        if (haut >= bas || segments.empty())
            return;
        if (!bandes_.empty() && bandes_.back().bas == haut && bandes_.back().segments == segments) {
            bandes_.back().bas = bas;
            return;
        }
        bandes_.push_back({haut, bas, std::move(segments)});
    }

    std::vector<Rectangle> rectangles() const
    {
        std::vector<Rectangle> r;
        for (const Bande& b : bandes_)
            for (const Segment& s : b.segments)
                r.push_back({s.debut, b.haut, s.fin - s.debut, b.bas - b.haut});
        return r;
    }

private:
    std::vector<Bande> bandes_;
};

// Bands back from the canonical rectangles.
std::vector<Bande> bandes(const std::vector<Rectangle>& rectangles)
{
    std::vector<Bande> resultat;
    for (const Rectangle& r : rectangles) {
        if (resultat.empty() || resultat.back().haut != r.y)
            resultat.push_back({r.y, r.bas(), {}});
        resultat.back().segments.push_back({r.x, r.droite()});
    }
    return resultat;
}

// Sorts segments and joins those that overlap or touch.
std::vector<Segment> normaliser(std::vector<Segment> segments)
{
    std::erase_if(segments, [](const Segment& s) { return s.debut >= s.fin; });
    std::sort(segments.begin(), segments.end(),
              [](const Segment& a, const Segment& b) { return a.debut < b.debut; });
    std::vector<Segment> r;
    for (const Segment& s : segments) {
        if (!r.empty() && s.debut <= r.back().fin)
            r.back().fin = std::max(r.back().fin, s.fin);
        else
            r.push_back(s);
    }
    return r;
}

// One row's combination: the columns where garder(in a, in b) holds.
template <typename Regle>
std::vector<Segment> combiner_segments(const std::vector<Segment>& a, const std::vector<Segment>& b,
                                       Regle garder)
{
    std::vector<int> bords;
    bords.reserve(2 * (a.size() + b.size()));
    for (const auto* liste : {&a, &b})
        for (const Segment& s : *liste) {
            bords.push_back(s.debut);
            bords.push_back(s.fin);
        }
    std::sort(bords.begin(), bords.end());
    bords.erase(std::unique(bords.begin(), bords.end()), bords.end());

    std::vector<Segment> r;
    std::size_t ia = 0;
    std::size_t ib = 0;
    for (std::size_t k = 0; k + 1 < bords.size(); ++k) {
        const int x = bords[k];
        while (ia < a.size() && a[ia].fin <= x)
            ++ia;
        while (ib < b.size() && b[ib].fin <= x)
            ++ib;
        const bool dans_a = ia < a.size() && a[ia].debut <= x;
        const bool dans_b = ib < b.size() && b[ib].debut <= x;
        if (!garder(dans_a, dans_b))
            continue;
        if (!r.empty() && r.back().fin == x)
            r.back().fin = bords[k + 1];
        else
            r.push_back({x, bords[k + 1]});
    }
    return r;
}

// Band by band: the rows are cut wherever a band of either region starts or
// ends, and each piece combines the two regions' segments there.
template <typename Regle>
std::vector<Rectangle> combiner(const std::vector<Rectangle>& ra, const std::vector<Rectangle>& rb,
                                Regle garder)
{
    const std::vector<Bande> a = bandes(ra);
    const std::vector<Bande> b = bandes(rb);
    std::vector<int> coupes;
    coupes.reserve(2 * (a.size() + b.size()));
    for (const auto* liste : {&a, &b})
        for (const Bande& bande : *liste) {
            coupes.push_back(bande.haut);
            coupes.push_back(bande.bas);
        }
    std::sort(coupes.begin(), coupes.end());
    coupes.erase(std::unique(coupes.begin(), coupes.end()), coupes.end());

    static const std::vector<Segment> aucun;
    Assembleur sortie;
    std::size_t ia = 0;
    std::size_t ib = 0;
    for (std::size_t k = 0; k + 1 < coupes.size(); ++k) {
        const int y = coupes[k];
        while (ia < a.size() && a[ia].bas <= y)
            ++ia;
        while (ib < b.size() && b[ib].bas <= y)
            ++ib;
        const auto& sa = ia < a.size() && a[ia].haut <= y ? a[ia].segments : aucun;
        const auto& sb = ib < b.size() && b[ib].haut <= y ? b[ib].segments : aucun;
        sortie.ajouter(y, coupes[k + 1], combiner_segments(sa, sb, garder));
    }
    return sortie.rectangles();
}

// Smallest integer not below n / d, d > 0.
std::int64_t plafond(std::int64_t n, std::int64_t d)
{
    return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

struct PointReel {
    double x;
    double y;
};

// A cubic arc cut in halves, at least once, until the control points of each
// piece lie within a third of a pixel of its chord; the end of every piece
// goes to `sortie`, in order. These steps give the edge pixels of the
// toolkit's elliptic regions, the ones the window had so far.
void aplatir(const std::array<PointReel, 4>& c, int profondeur, std::vector<PointReel>& sortie)
{
    const double dx = c[3].x - c[0].x;
    const double dy = c[3].y - c[0].y;
    const double corde = std::hypot(dx, dy);
    auto ecart = [&](const PointReel& p) {
        if (corde == 0)
            return std::hypot(p.x - c[0].x, p.y - c[0].y);
        return std::abs((p.x - c[0].x) * dy - (p.y - c[0].y) * dx) / corde;
    };
    if (profondeur >= 16 || (profondeur > 0 && std::max(ecart(c[1]), ecart(c[2])) < 0.33)) {
        sortie.push_back(c[3]);
        return;
    }
    auto milieu = [](const PointReel& a, const PointReel& b) {
        return PointReel{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    const PointReel a = milieu(c[0], c[1]), b = milieu(c[1], c[2]), d = milieu(c[2], c[3]);
    const PointReel e = milieu(a, b), f = milieu(b, d);
    const PointReel m = milieu(e, f);
    aplatir({c[0], a, e, m}, profondeur + 1, sortie);
    aplatir({m, f, d, c[3]}, profondeur + 1, sortie);
}

} // namespace

Region Region::polygone(const std::vector<Point>& sommets, Remplissage remplissage)
{
    Region r;
    if (sommets.size() < 3)
        return r;
    int haut = std::numeric_limits<int>::max();
    int bas = std::numeric_limits<int>::min();
    for (const Point& p : sommets) {
        haut = std::min(haut, p.y);
        bas = std::max(bas, p.y);
    }

    // Where an edge crosses a row: the first column at or right of the
    // crossing, and whether the edge runs down (+1) or up (-1).
    struct Croisement {
        std::int64_t colonne;
        int sens;
    };
    std::vector<Croisement> croisements;
    Assembleur sortie;
    const std::size_t n = sommets.size();
    for (int y = haut; y < bas; ++y) {
        croisements.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const Point& p = sommets[i];
            const Point& q = sommets[(i + 1) % n];
            // An edge spans row y when it goes from at or above y to below
            // it, so a vertex shared by two edges counts once.
            if (p.y == q.y || y < std::min(p.y, q.y) || y >= std::max(p.y, q.y))
                continue;
            // The edge meets row y at x = p.x + (y - p.y) (q.x - p.x) / (q.y - p.y);
            // the first pixel at or right of it is the ceiling of that.
            std::int64_t num = std::int64_t(p.x) * (std::int64_t(q.y) - p.y)
                + (std::int64_t(y) - p.y) * (std::int64_t(q.x) - p.x);
            std::int64_t den = std::int64_t(q.y) - p.y;
            if (den < 0) {
                num = -num;
                den = -den;
            }
            croisements.push_back({plafond(num, den), q.y > p.y ? 1 : -1});
        }
        std::sort(croisements.begin(), croisements.end(),
                  [](const Croisement& a, const Croisement& b) { return a.colonne < b.colonne; });
        std::vector<Segment> segments;
        int enroulement = 0;
        for (std::size_t k = 0; k + 1 < croisements.size(); ++k) {
            enroulement += remplissage == Remplissage::Alterne ? 1 : croisements[k].sens;
            const bool dedans = remplissage == Remplissage::Alterne ? (enroulement % 2) != 0
                                                                    : enroulement != 0;
            if (dedans && croisements[k].colonne < croisements[k + 1].colonne)
                segments.push_back({static_cast<int>(croisements[k].colonne),
                                    static_cast<int>(croisements[k + 1].colonne)});
        }
        sortie.ajouter(y, y + 1, normaliser(std::move(segments)));
    }
    r.rectangles_ = sortie.rectangles();
    return r;
}

Region Region::ellipse(int gauche, int haut, int droite, int bas)
{
    const double w = double(droite) - gauche;
    const double h = double(bas) - haut;
    if (!(w > 0) || !(h > 0))
        return {};
    // The outline the window system draws: four cubic arcs, one per quarter,
    // flattened into chords, the points brought to whole pixels (halves away
    // from zero) and the polygon filled like any other.
    const double a = w / 2;
    const double b = h / 2;
    const double cx = gauche + a;
    const double cy = haut + b;
    constexpr double kappa = 0.5522847498; // control-point distance of a quarter circle
    const std::array<PointReel, 5> axes{{{a, 0}, {0, b}, {-a, 0}, {0, -b}, {a, 0}}};
    std::vector<PointReel> trace{{cx + a, cy}};
    for (std::size_t quart = 0; quart < 4; ++quart) {
        const PointReel u = axes[quart];
        const PointReel v = axes[quart + 1];
        const PointReel p0{cx + u.x, cy + u.y};
        const PointReel p3{cx + v.x, cy + v.y};
        aplatir({p0, {p0.x + kappa * v.x, p0.y + kappa * v.y}, {p3.x + kappa * u.x, p3.y + kappa * u.y}, p3},
                0, trace);
    }
    std::vector<Point> sommets;
    sommets.reserve(trace.size());
    for (const PointReel& p : trace)
        sommets.push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    return polygone(sommets, Remplissage::Alterne);
}

Region Region::rectangle(const Rectangle& rect)
{
    Region r;
    if (!rect.vide())
        r.rectangles_.push_back(rect);
    return r;
}

Region Region::uni(const Region& autre) const
{
    Region r;
    r.rectangles_ = combiner(rectangles_, autre.rectangles_, [](bool a, bool b) { return a || b; });
    return r;
}

Region Region::moins(const Region& autre) const
{
    Region r;
    r.rectangles_ = combiner(rectangles_, autre.rectangles_, [](bool a, bool b) { return a && !b; });
    return r;
}

Region Region::inter(const Region& autre) const
{
    Region r;
    r.rectangles_ = combiner(rectangles_, autre.rectangles_, [](bool a, bool b) { return a && b; });
    return r;
}

Region Region::ou_exclusif(const Region& autre) const
{
    Region r;
    r.rectangles_ = combiner(rectangles_, autre.rectangles_, [](bool a, bool b) { return a != b; });
    return r;
}

bool Region::contient(int x, int y) const
{
    // Rectangles are sorted by their top row: skip the bands wholly above y.
    auto it = std::partition_point(rectangles_.begin(), rectangles_.end(),
                                   [y](const Rectangle& r) { return r.bas() <= y; });
    for (; it != rectangles_.end() && it->y <= y; ++it)
        if (it->contient({x, y}))
            return true;
    return false;
}

bool Region::vide() const { return rectangles_.empty(); }

Rectangle Region::englobant() const
{
    if (rectangles_.empty())
        return {};
    int gauche = std::numeric_limits<int>::max();
    int droite = std::numeric_limits<int>::min();
    for (const Rectangle& r : rectangles_) {
        gauche = std::min(gauche, r.x);
        droite = std::max(droite, r.droite());
    }
    const int haut = rectangles_.front().y;
    const int bas = rectangles_.back().bas();
    return {gauche, haut, droite - gauche, bas - haut};
}

std::int64_t Region::aire() const
{
    std::int64_t a = 0;
    for (const Rectangle& r : rectangles_)
        a += std::int64_t(r.largeur) * r.hauteur;
    return a;
}

} // namespace dalmor
