#include "shell/art/chemins.h"

#include "platform/passerelle_qt.h"
#include "state/place.h"

#include <algorithm>
#include <cmath>

namespace dalmor::art {

// Where the window shows a control.
QRectF boite(Controle c) { return QRectF(qrect(place_controle(c, twips_par_pixel_design))); }

QRectF boite_ellipse(const std::array<int, 4>& b)
{
    return QRectF(b[0], b[1], b[2] - b[0], b[3] - b[1]);
}

QPointF polaire(QPointF c, qreal r, qreal degres)
{
    const qreal t = degres * pi / 180;
    return c + QPointF(r * std::cos(t), r * std::sin(t));
}

QPainterPath polygone(const std::vector<Point>& v)
{
    QPainterPath p;
    p.moveTo(qpointf(v.front()));
    for (size_t i = 1; i < v.size(); ++i)
        p.lineTo(qpointf(v[i]));
    p.closeSubpath();
    return p;
}

// The outline's vertices trace the window's pixels, in steps of one pixel
// along its curves. Painted as they are, a soft edge would still show the
// steps: each corner is rounded off over at most one pixel on either side,
// which turns the steps into the curve they stand for and leaves long edges
// and true corners where they are (the window's input shape stays the
// polygon itself).
QPainterPath contour_adouci(const std::vector<Point>& v)
{
    constexpr qreal coupe = 1.0;
    const size_t n = v.size();
    const auto vers = [](QPointF de, QPointF a, qreal d) {
        const QPointF u = a - de;
        const qreal l = std::hypot(u.x(), u.y());
        return l > 0 ? de + u * (std::min(d, l / 2) / l) : de;
    };
    QPainterPath p;
    for (size_t i = 0; i < n; ++i) {
        const QPointF a = qpointf(v[(i + n - 1) % n]), b = qpointf(v[i]), c = qpointf(v[(i + 1) % n]);
        const QPointF entree = vers(b, a, coupe), sortie = vers(b, c, coupe);
        if (i == 0)
            p.moveTo(entree);
        else
            p.lineTo(entree);
        p.quadTo(b, sortie);
    }
    p.closeSubpath();
    return p;
}

QPainterPath polygone(const QPolygonF& v)
{
    QPainterPath p;
    p.addPolygon(v);
    p.closeSubpath();
    return p;
}

QPainterPath rectangle_arrondi(const QRectF& r, qreal rayon)
{
    QPainterPath p;
    p.addRoundedRect(r, rayon, rayon);
    return p;
}

QPainterPath ellipse(const QRectF& r)
{
    QPainterPath p;
    p.addEllipse(r);
    return p;
}

QPainterPath chemin_engrenage(const Engrenage& e)
{
    const qreal pas = 360.0 / e.dents;
    const qreal demi_tete = std::asin(e.demi_corde / e.r_tete) * 180 / pi;
    QPainterPath p;
    for (int k = 0; k < e.dents; ++k) {
        const qreal m = e.phase + k * pas;
        const QPointF pied = polaire(qpointf(e.centre), e.r_pied, m - e.demi_pied);
        if (k == 0)
            p.moveTo(pied);
        else
            p.lineTo(pied);
        p.lineTo(polaire(qpointf(e.centre), e.r_tete, m - demi_tete));
        p.lineTo(polaire(qpointf(e.centre), e.r_tete, m + demi_tete));
        p.lineTo(polaire(qpointf(e.centre), e.r_pied, m + e.demi_pied));
        for (qreal a = m + e.demi_pied + 2; a < m + pas - e.demi_pied; a += 2)
            p.lineTo(polaire(qpointf(e.centre), e.r_pied, a));
    }
    p.closeSubpath();
    return p;
}

} // namespace dalmor::art
