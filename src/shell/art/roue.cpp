// The wheel: its round housing, the seven keys with their lettering, and the
// red centre button with its pictograms.

#include "shell/art/pieces.h"

#include "shell/art/chemins.h"
#include "shell/art/couleurs.h"
#include "shell/art/materiaux.h"
#include "shell/art/places.h"

#include "shape/silhouette.h"
#include "shape/zones.h"

#include <QConicalGradient>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLineF>
#include <QMutex>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace dalmor::art {

namespace {

// Layout of a sector's lettering: the largest text that fits inside the
// polygon, along its long axis, upright as seen from outside the wheel.
struct Lettrage {
    QPointF centre;
    qreal angle = 0; // degrees
    // The font size chosen; 0 when no size from 12 down to 6 fits, and the key is then painted
    // without lettering.
    int pixels = 0;
    // Filled in by lettrage() from centre, angle and pixels; stays empty while pixels is 0.
    QPainterPath lettres; // the letters in place
};

// Shortest distance from p to the closed polygon's edges: p is projected onto each edge with t
// clamped to [0,1], so the nearest point stays on the segment.
qreal distance_bord(const QPolygonF& poly, QPointF p)
{
    qreal d = 1e9;
    for (int i = 0; i < poly.size(); ++i) {
        const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
        const QPointF ab = b - a;
        const qreal t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
        d = std::min(d, QLineF(p, a + ab * t).length());
    }
    return d;
}

// The text box, centred on centre and turned by angle degrees, fits only if its four corners, edge
// midpoints and centre all lie inside the polygon and at least 1.2 px from its edge.
bool tient(const QPolygonF& poly, const QRectF& texte, QPointF centre, qreal angle)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(angle);
    const QRectF r = texte.translated(-texte.center());
    for (qreal fx : {0.0, 0.5, 1.0})
        for (qreal fy : {0.0, 0.5, 1.0}) {
            const QPointF q = t.map(QPointF(r.left() + fx * r.width(), r.top() + fy * r.height()));
            if (!poly.containsPoint(q, Qt::OddEvenFill) || distance_bord(poly, q) < 1.2)
                return false;
        }
    return true;
}

Lettrage disposer_lettrage(int slot)
{
    // slot runs from 1 to 7 and indexes the sector table from zero.
    const auto& s = table_secteurs()[size_t(slot - 1)];
    QPolygonF poly;
    for (const Point& v : s.sommets)
        poly << qpointf(v);
    const QPointF roue = boite_ellipse(boite_bouton_central).center();
    // long axis of the outline of the sector
    QPointF m(0, 0);
    for (const QPointF& v : poly)
        m += v / poly.size();
    // Second moments of the vertices about their mean; half of atan2(2sxy, sxx-syy) is the
    // direction of greatest spread. Vertices along a horizontal strip give sxy 0 and sxx > syy, so
    // axe is 0.
    qreal sxx = 0, syy = 0, sxy = 0;
    for (const QPointF& v : poly) {
        sxx += (v.x() - m.x()) * (v.x() - m.x());
        syy += (v.y() - m.y()) * (v.y() - m.y());
        sxy += (v.x() - m.x()) * (v.y() - m.y());
    }
    const qreal axe = 0.5 * std::atan2(2 * sxy, sxx - syy) * 180 / pi;
    // At right angles to the ray from the wheel's centre to the sector's mean, so it runs along
    // the circle.
    const qreal tangente = std::atan2(m.y() - roue.y(), m.x() - roue.x()) * 180 / pi + 90;
    // the points inside, the roomiest first
    struct Place {
        QPointF q;
        qreal marge;
    };
    std::vector<Place> places;
    const QRectF b = poly.boundingRect();
    // Every whole-pixel point of the bounding box inside the polygon is a candidate centre, kept
    // with its distance to the edge.
    for (qreal y = b.top(); y <= b.bottom(); y += 1)
        for (qreal x = b.left(); x <= b.right(); x += 1)
            if (poly.containsPoint(QPointF(x, y), Qt::OddEvenFill))
                places.push_back({QPointF(x, y), distance_bord(poly, QPointF(x, y))});
    // Roomiest first; stable_sort keeps the scan order, top to bottom and left to right, among
    // equal margins, so the choice is repeatable.
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& z) { return a.marge > z.marge; });
    Lettrage meilleur;
    qreal score = -1;
    const QString mot = QString::fromLatin1(lettrage_secteur(slot));
    // Both the long axis and the tangent are tried, each in both directions, and the best score
    // over all of them is kept.
    for (qreal base : {axe, tangente}) {
        // upright: the top of the letters faces away from the wheel's centre
        // on its upper half and towards it on its lower half
        for (qreal angle : {base, base + 180}) {
            const qreal t = angle * pi / 180;
            const QPointF haut(std::sin(t), -std::cos(t));
            const qreal sens = QPointF::dotProduct(haut, m - roue);
            // haut is the letters' up direction. Its dot product with m - roue is positive when up
            // points away from the centre. Sectors above the centre need it positive and those
            // below need it not positive, so of each pair of opposite angles only one goes on.
            if ((m.y() < roue.y()) != (sens > 0))
                continue;
            // Largest size first; the first size that fits at this angle ends the loop at the
            // break below.
            for (int px = 12; px >= 6; --px) {
                const QFontMetricsF fm(police("DejaVu Sans Condensed", px, QFont::Bold));
                const QRectF tr = fm.tightBoundingRect(mot).adjusted(-0.5, -0.5, 0.5, 0.5);
                const Place* trouvee = nullptr;
                for (const Place& pl : places) {
                    // The candidates are sorted by margin, so once one lies closer to the edge
                    // than half the text height, none after it can hold the text.
                    if (pl.marge < tr.height() / 2)
                        break;
                    if (tient(poly, tr, pl.q, angle)) {
                        trouvee = &pl;
                        break;
                    }
                }
                if (!trouvee)
                    continue;
                // prefer big, then level lettering
                const qreal penalite = std::fabs(std::remainder(angle, 180.0)) / 90.0 * 0.8;
                if (px - penalite > score) {
                    score = px - penalite;
                    // The letters path is left empty here; lettrage() builds it.
                    meilleur = {trouvee->q, angle, px, {}};
                }
                break;
            }
        }
    }
    return meilleur;
}

// Lays out each slot's lettering on first use and caches it in the static array. The mutex makes
// concurrent painters wait, so each slot is computed once, and the returned reference points into
// the static array.
const Lettrage& lettrage(int slot)
{
    static QMutex garde;
    static std::array<std::optional<Lettrage>, 7> faits;
    QMutexLocker verrou(&garde);
    auto& l = faits[size_t(slot - 1)];
    if (!l) {
        Lettrage fait = disposer_lettrage(slot);
        if (fait.pixels > 0) {
            const QString mot = QString::fromLatin1(lettrage_secteur(slot));
            const QFont f = police("DejaVu Sans Condensed", fait.pixels, QFont::Bold);
            QPainterPath chemin;
            // The text is laid out from the origin on its baseline. The transform first moves the
            // tight box's centre to the origin, then rotates by the angle and moves it onto the
            // chosen centre, matching how tient tested the same box.
            chemin.addText(0, 0, f, mot);
            const QRectF tb = QFontMetricsF(f).tightBoundingRect(mot);
            QTransform t;
            t.translate(fait.centre.x(), fait.centre.y());
            t.rotate(fait.angle);
            t.translate(-tb.center().x(), -tb.center().y());
            fait.lettres = t.map(chemin);
        }
        // Stored even when no size fit, so a failed layout is not tried again.
        l = fait;
    }
    return *l;
}

// One key of the wheel over its hot-area polygon.
void secteur(QPainter& p, int slot, bool allume)
{
    const auto& s = table_secteurs()[size_t(slot - 1)];
    QPolygonF poly;
    for (const Point& v : s.sommets)
        poly << qpointf(v);
    QPainterPath forme = polygone(poly);
    forme.setFillRule(Qt::WindingFill);
    const QPointF roue = boite_ellipse(boite_bouton_central).center();
    const QRectF b = poly.boundingRect();
    QPointF m(0, 0);
    for (const QPointF& v : poly)
        m += v / poly.size();
    // The shadow is painted first so the key covers it, then the fill, bevel and outline, with the
    // lettering last.
    ombre(p, forme, QPointF(1.6, 2), 1.8, 160);
    // The gradient runs from the wheel's centre to 1.25 times the distance to the sector's mean,
    // so its stops from 0.55 to 1 fall across the key, getting lighter outwards; the lit key is
    // blue and the others slate.
    QLinearGradient g(roue, roue + (m - roue) * 1.25);
    if (allume) {
        g.setColorAt(0.55, rgba(30, 120, 230));
        g.setColorAt(0.85, rgba(110, 200, 255));
        g.setColorAt(1, rgba(200, 240, 255));
    } else {
        g.setColorAt(0.55, rgba(40, 52, 74));
        g.setColorAt(0.85, rgba(82, 98, 126));
        g.setColorAt(1, rgba(120, 136, 162));
    }
    p.fillPath(forme, g);
    if (allume) {
        // The lit key gets a soft glow centred on its mean, with a radius of 0.7 of its larger
        // side.
        QRadialGradient eclat(m, std::max(b.width(), b.height()) * 0.7);
        eclat.setColorAt(0, rgba(220, 248, 255, 150));
        eclat.setColorAt(1, rgba(220, 248, 255, 0));
        p.fillPath(forme, eclat);
    }
    biseau(p, forme, 1.4, rgba(255, 255, 255, allume ? 230 : 150), rgba(0, 0, 0, 200));
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(allume ? rgba(160, 230, 255, 200) : rgba(10, 14, 22, 220), allume ? 1.2 : 0.9,
                  Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(forme);
    p.restore();
    const Lettrage& l = lettrage(slot);
    if (l.pixels == 0)
        return;
    const QPainterPath& lettres = l.lettres;
    // When lit, a pale 2.2 px halo is stroked under white letters; otherwise a dark copy offset by
    // (0.6, 0.8) sits under light grey letters.
    if (allume) {
        p.save();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(rgba(180, 240, 255, 120), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(lettres);
        p.restore();
        p.fillPath(lettres, Qt::white);
    } else {
        p.fillPath(lettres.translated(0.6, 0.8), rgba(0, 0, 0, 170));
        p.fillPath(lettres, rgba(178, 192, 214));
    }
}

// The centre button's pictograms, dark red, cut into the red dome.
QPainterPath dessin_pictogramme(Pictogramme pic, const QRectF& r)
{
    QPainterPath d;
    d.setFillRule(Qt::WindingFill);
    const QPointF c = r.center();
    QPainterPathStroker trait;
    trait.setCapStyle(Qt::RoundCap);
    trait.setJoinStyle(Qt::RoundJoin);
    // A monitor: a rounded frame whose inner rectangle is cut out by the odd-even fill, with a
    // neck and foot below, merged by simplified().
    auto ecran_pc = [&](const QRectF& e) {
        QPainterPath o;
        o.setFillRule(Qt::OddEvenFill);
        o.addRoundedRect(e, 1.2, 1.2);
        o.addRect(e.adjusted(1.8, 1.8, -1.8, -1.8));
        QPainterPath socle;
        socle.addRect(QRectF(e.center().x() - e.width() * 0.12, e.bottom(), e.width() * 0.24, 2));
        socle.addRoundedRect(QRectF(e.center().x() - e.width() * 0.34, e.bottom() + 2, e.width() * 0.68, 1.8), 0.8, 0.8);
        QPainterPath tout = o;
        tout.addPath(socle);
        return tout.simplified();
    };
    switch (pic) {
    case Pictogramme::Aucun:
        break;
    case Pictogramme::Lancer: {
        QPolygonF t;
        t << QPointF(c.x() - r.width() * 0.2, c.y() - r.height() * 0.3)
          << QPointF(c.x() + r.width() * 0.26, c.y())
          << QPointF(c.x() - r.width() * 0.2, c.y() + r.height() * 0.3);
        QPainterPath tri = polygone(t);
        trait.setWidth(2.2);
        // The triangle is united with its 2.2 px round-joined stroke, which rounds its corners and
        // grows it by 1.1 px.
        d = tri.united(trait.createStroke(tri));
        break;
    }
    case Pictogramme::Ouvrir: {
        const qreal x0 = r.left() + r.width() * 0.16, x1 = r.right() - r.width() * 0.16;
        const qreal y0 = r.top() + r.height() * 0.22, y1 = r.bottom() - r.height() * 0.2;
        // A folder: the back is an open stroked line with a tab, and the front is a closed slanted
        // flap, both filled and stroked.
        QPainterPath dos;
        dos.moveTo(x0, y1);
        dos.lineTo(x0, y0);
        dos.lineTo(x0 + 7, y0);
        dos.lineTo(x0 + 9, y0 + 2.5);
        dos.lineTo(x1 - 3, y0 + 2.5);
        dos.lineTo(x1 - 3, y0 + 6);
        trait.setWidth(2);
        QPainterPath devant;
        devant.moveTo(x0, y1);
        devant.lineTo(x0 + 5, y0 + 8);
        devant.lineTo(x1 + 1, y0 + 8);
        devant.lineTo(x1 - 4, y1);
        devant.closeSubpath();
        d = trait.createStroke(dos).united(devant.united(trait.createStroke(devant)));
        break;
    }
    case Pictogramme::Installer: {
        const QRectF e(r.left() + r.width() * 0.1, r.top() + r.height() * 0.16, r.width() * 0.52, r.height() * 0.4);
        d = ecran_pc(e);
        // a box, seen from the corner
        const qreal bx = r.left() + r.width() * 0.56, by = r.top() + r.height() * 0.55;
        const qreal l = r.width() * 0.3;
        QPainterPath boite;
        boite.moveTo(bx, by + l * 0.3);
        boite.lineTo(bx + l * 0.5, by);
        boite.lineTo(bx + l, by + l * 0.3);
        boite.lineTo(bx + l, by + l * 0.95);
        boite.lineTo(bx + l * 0.5, by + l * 1.25);
        boite.lineTo(bx, by + l * 0.95);
        boite.closeSubpath();
        QPainterPath aretes;
        aretes.moveTo(bx, by + l * 0.3);
        aretes.lineTo(bx + l * 0.5, by + l * 0.6);
        aretes.lineTo(bx + l, by + l * 0.3);
        aretes.moveTo(bx + l * 0.5, by + l * 0.6);
        aretes.lineTo(bx + l * 0.5, by + l * 1.25);
        trait.setWidth(1.4);
        // The box's inner edges are cut out of the solid hexagon as 1.4 px grooves.
        QPainterPath plein = boite.subtracted(trait.createStroke(aretes));
        d = d.united(plein);
        break;
    }
    case Pictogramme::Telecharger: {
        const QRectF g(r.left() + r.width() * 0.04, r.top() + r.height() * 0.12, r.width() * 0.4, r.height() * 0.3);
        const QRectF h(r.right() - r.width() * 0.44, r.top() + r.height() * 0.5, r.width() * 0.4, r.height() * 0.3);
        d = ecran_pc(g).united(ecran_pc(h));
        QPainterPath fleche;
        // The arrow curves from the right of the upper monitor round to 4.5 px above the lower
        // one, and its head points down at z.
        const QPointF a(g.right() + 1.5, g.center().y());
        const QPointF z(h.center().x(), h.top() - 4.5);
        fleche.moveTo(a);
        fleche.quadTo(QPointF(z.x(), a.y()), z);
        trait.setWidth(2);
        QPainterPath tete;
        tete.moveTo(z + QPointF(-3.5, -1.5));
        tete.lineTo(z + QPointF(0, 3.5));
        tete.lineTo(z + QPointF(3.5, -1.5));
        tete.closeSubpath();
        d = d.united(trait.createStroke(fleche)).united(tete);
        break;
    }
    }
    return d;
}

// Maps a pictogram to the control whose image place positions it; every other value, Aucun
// included, falls to the download button, though roue only calls this when the pictogram is not
// Aucun.
Controle controle_pictogramme(Pictogramme pic)
{
    switch (pic) {
    case Pictogramme::Lancer:
        return Controle::button_lancer;
    case Pictogramme::Ouvrir:
        return Controle::button_ouvrir;
    case Pictogramme::Installer:
        return Controle::button_installer;
    default:
        return Controle::button_Telecharger;
    }
}

} // namespace

// The wheel: its round housing, the well, the seven keys and the red button.
void roue(QPainter& p, const Eclairage& e, const QRectF& zone)
{
    const Cercle& carter = silhouette().carter;
    const QPointF c = qpointf(carter.centre);
    const QPainterPath disque = cercle(c, carter.rayon);
    // Painted back to front: shadow, spun-metal housing, bevel, a dark well 2.5 px inside, faint
    // grooves, inner shadow, then the keys and the centre button.
    ombre(p, disque, QPointF(2, 3), 3, 100);
    disque_tourne(p, c, carter.rayon, rgba(150, 162, 180));
    biseau(p, disque, 1.5, lumiere, penombre);
    const QPainterPath puits = cercle(c, carter.rayon - 2.5);
    QRadialGradient fond(c, carter.rayon);
    fond.setColorAt(0, rgba(38, 48, 66));
    fond.setColorAt(0.7, rgba(20, 26, 38));
    fond.setColorAt(1, rgba(8, 10, 16));
    p.fillPath(puits, fond);
    // A repeating radial gradient with a 6 px period, clear except for a faint band near 0.92,
    // draws a ring groove every 6 px.
    QRadialGradient sillons(c, 6);
    sillons.setSpread(QGradient::RepeatSpread);
    sillons.setColorAt(0, rgba(120, 150, 200, 0));
    sillons.setColorAt(0.85, rgba(120, 150, 200, 0));
    sillons.setColorAt(0.92, rgba(120, 150, 200, 26));
    sillons.setColorAt(1, rgba(120, 150, 200, 0));
    p.fillPath(cercle(c, carter.rayon - 4), sillons);
    ombre_interieure(p, puits, 5, 200);
    for (int slot = 1; slot <= 7; ++slot) {
        QPolygonF poly;
        for (const Point& v : table_secteurs()[size_t(slot - 1)].sommets)
            poly << qpointf(v);
        // Only keys whose box, widened by 4 px for shadow and bevel, meets the area being painted
        // are drawn; e.secteur names the lit key by slot number.
        if (rencontre(zone, poly.boundingRect().adjusted(-4, -4, 4, 4)))
            secteur(p, slot, e.secteur == slot);
    }
    const QRectF bouton = boite_ellipse(boite_bouton_central);
    // The button and its pictogram are skipped unless their box, widened by 10 px for the ring and
    // shadow, meets the area.
    if (!rencontre(zone, bouton.adjusted(-10, -10, 10, 10)))
        return;

    // centre button
    const QPainterPath bague = ellipse(bouton.adjusted(-5.5, -5.5, 5.5, 5.5));
    ombre(p, bague, QPointF(2, 2.5), 2.5, 150);
    // The conical gradient is brightest at its 135 degree start and darkest halfway round, so the
    // ring looks like turned metal.
    QConicalGradient cg(bouton.center(), 135);
    cg.setColorAt(0, rgba(250, 252, 255));
    cg.setColorAt(0.25, rgba(140, 150, 168));
    cg.setColorAt(0.5, rgba(64, 72, 88));
    cg.setColorAt(0.75, rgba(150, 160, 178));
    cg.setColorAt(1, rgba(250, 252, 255));
    p.fillPath(bague, cg);
    biseau(p, bague, 1.2, lumiere, penombre);
    const QPainterPath dome = ellipse(bouton);
    // Dark red base; the gradient goes on 0.8 px inside it, so a thin dark rim stays visible.
    p.fillPath(dome, rgba(50, 0, 0));
    const bool enfonce = e.centre_enfonce;
    // When pressed, the light spot moves nearer the centre and the red darkens. The dome gets an
    // inner shadow instead of a reflection, and the pictogram shifts by (0.8, 1) to look pushed
    // in.
    const QPointF lumiere_dome = enfonce ? QPointF(-5, -4) : QPointF(-11, -13);
    QRadialGradient g(bouton.center() + lumiere_dome, bouton.height() * (enfonce ? 0.75 : 0.7));
    if (enfonce) {
        g.setColorAt(0, rgba(230, 60, 44));
        g.setColorAt(0.6, rgba(170, 10, 10));
        g.setColorAt(1, rgba(90, 0, 0));
    } else {
        g.setColorAt(0, rgba(255, 150, 130));
        g.setColorAt(0.25, rgba(246, 52, 36));
        g.setColorAt(0.75, rgba(180, 8, 8));
        g.setColorAt(1, rgba(104, 0, 0));
    }
    p.fillPath(ellipse(bouton.adjusted(0.8, 0.8, -0.8, -0.8)), g);
    if (enfonce)
        ombre_interieure(p, dome, 5, 200);
    else
        reflet(p, bouton, 170);
    if (e.pictogramme != Pictogramme::Aucun) {
        const QRectF ou = QRectF(place_image(controle_pictogramme(e.pictogramme)))
                              .translated(enfonce ? QPointF(0.8, 1) : QPointF(0, 0));
        const QPainterPath d = dessin_pictogramme(e.pictogramme, ou);
        // A pale copy offset by (0.6, 0.9) under the dark pictogram makes it look cut into the
        // dome; it is fainter when pressed.
        p.fillPath(d.translated(0.6, 0.9), rgba(255, 170, 150, enfonce ? 70 : 120));
        p.fillPath(d, rgba(92, 4, 4, 235));
    }
}

} // namespace dalmor::art
