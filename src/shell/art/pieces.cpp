// The machine's parts but the wheel, painted from the geometry tables.

#include "shell/art/pieces.h"

#include "shell/art/chemins.h"
#include "shell/art/couleurs.h"
#include "shell/art/materiaux.h"
#include "shell/art/places.h"

#include "shape/forme.h"
#include "shape/silhouette.h"
#include "shape/zones.h"

#include <QConicalGradient>
#include <QFont>
#include <QLinearGradient>
#include <QLineF>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace dalmor::art {

// Brushed grey-blue metal over the whole outline, lit from the top left.
void corps(QPainter& p, const QRectF& zone)
{
    // The window outline with its two holes, so the body is filled everywhere the window shows.
    const QPainterPath& f = chemin_fenetre();
    // The gradient runs over the skin's 600-pixel height in window coordinates, not over the
    // path's bounds.
    QLinearGradient g(0, 0, 0, 600);
    g.setColorAt(0, rgba(204, 213, 225));
    g.setColorAt(0.45, rgba(160, 173, 191));
    g.setColorAt(1, rgba(100, 114, 136));
    p.fillPath(f, g);
    brosser(p, f, 0.55, zone);
    // Diagonal over the 800 x 600 skin: light at the top left fading out by 32%, clear until 60%,
    // then darkening to the bottom-right corner.
    QLinearGradient reflet_corps(0, 0, 800, 600);
    reflet_corps.setColorAt(0, rgba(255, 255, 255, 80));
    reflet_corps.setColorAt(0.32, rgba(255, 255, 255, 0));
    reflet_corps.setColorAt(0.6, rgba(0, 0, 0, 0));
    reflet_corps.setColorAt(1, rgba(0, 0, 0, 70));
    p.fillPath(f, reflet_corps);
}

void bord_du_corps(QPainter& p)
{
    // Seen through the outline, the outline shifted: light where it moved
    // away from the top-left edges, dark along the bottom-right ones.
    const QPainterPath& f = chemin_fenetre();
    // Grown by 6, more than the largest shift of 3.5, so each shifted outline stays inside the
    // rectangle.
    const QRectF b = f.boundingRect().adjusted(-6, -6, 6, 6);
    // The rectangle with the shifted outline under odd-even fill is everything but that outline;
    // clipped to the unshifted outline, it leaves a band along the edges the shift moved away
    // from. A shift of (3.5, 3.5) exposes the top-left edges.
    auto hors_de = [&](QPointF d) {
        QPainterPath h;
        h.setFillRule(Qt::OddEvenFill);
        h.addRect(b);
        h.addPath(f.translated(d));
        return h;
    };
    p.save();
    p.setClipPath(f, Qt::IntersectClip);
    // Wide faint bands of 3.5 first, then narrow stronger ones of 1.5 at alpha 170 on top, so the
    // edge brightens and darkens towards the rim.
    p.fillPath(hors_de(QPointF(3.5, 3.5)), rgba(255, 255, 255, 60));
    p.fillPath(hors_de(QPointF(-3.5, -3.5)), rgba(6, 12, 24, 80));
    p.fillPath(hors_de(QPointF(1.5, 1.5)), rgba(255, 255, 255, 170));
    p.fillPath(hors_de(QPointF(-1.5, -1.5)), rgba(6, 12, 24, 170));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgba(18, 24, 36, 230), 1.6));
    // Under the clip only the inner half of the 1.6 pen shows, a dark line just inside the
    // outline.
    p.drawPath(f);
    p.restore();
}

namespace {

// A steel gear; `moyeu` paints its hub and bolt.
void engrenage(QPainter& p, const Engrenage& e, qreal moyeu)
{
    const QPainterPath g = chemin_engrenage(e);
    // The shadow goes first so the gear covers most of it.
    ombre(p, g, QPointF(2.5, 3), 3, 120);
    // The gradient's centre sits up and left of the hub by 0.35 and 0.4 of the tip radius,
    // lighting the gear from the top left.
    QRadialGradient fond(qpointf(e.centre) - QPointF(e.r_tete * 0.35, e.r_tete * 0.4), e.r_tete * 1.7);
    fond.setColorAt(0, rgba(222, 228, 236));
    fond.setColorAt(0.5, rgba(146, 157, 172));
    fond.setColorAt(1, rgba(70, 80, 96));
    p.fillPath(g, fond);
    p.save();
    p.setClipPath(g, Qt::IntersectClip);
    p.setOpacity(0.45);
    // Clipped to the gear and at 45% opacity; the radius of `r_pied - 5` keeps the turning inside
    // the teeth' roots.
    disque_tourne(p, qpointf(e.centre), e.r_pied - 5, rgba(150, 160, 176));
    p.restore();
    biseau(p, g, 1.6, rgba(255, 255, 255, 200), rgba(10, 16, 28, 200));
    // a turned groove inside the teeth
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgba(255, 255, 255, 120), 1.2));
    // A light ring offset 0.7 down-right, then the dark ring on the centre over it, makes the
    // groove look cut in.
    p.drawEllipse(qpointf(e.centre) + QPointF(0.7, 0.7), e.r_pied - 6, e.r_pied - 6);
    p.setPen(QPen(rgba(20, 28, 40, 150), 1.2));
    p.drawEllipse(qpointf(e.centre), e.r_pied - 6, e.r_pied - 6);
    p.restore();
    // A hub radius of zero or less paints no hub; `engrenage_bas` passes 0.
    if (moyeu <= 0)
        return;
    const QPainterPath h = cercle(qpointf(e.centre), moyeu);
    ombre(p, h, QPointF(1.5, 2), 2, 110);
    disque_tourne(p, qpointf(e.centre), moyeu, rgba(170, 180, 194));
    biseau(p, h, 1.3, lumiere, penombre);
    QPolygonF hexagone;
    // Six vertices at 0.55 of the hub radius, from 30 degrees every 60; a hub of 15 gives a bolt
    // of radius 8.25.
    for (int k = 0; k < 6; ++k)
        hexagone << polaire(qpointf(e.centre), moyeu * 0.55, 30 + 60 * k);
    const QPainterPath b = polygone(hexagone);
    QLinearGradient acier(qpointf(e.centre) - QPointF(moyeu, moyeu), qpointf(e.centre) + QPointF(moyeu, moyeu));
    acier.setColorAt(0, rgba(228, 233, 240));
    acier.setColorAt(1, rgba(96, 106, 122));
    ombre(p, b, QPointF(1, 1.3), 1.2, 120);
    p.fillPath(b, acier);
    biseau(p, b, 1, lumiere, penombre);
}

} // namespace

// The gear on the left edge and the counterbores of its two holes (the holes
// themselves are cut out of the window).
void engrenage_gauche(QPainter& p)
{
    const Engrenage& e = silhouette().gauche;
    engrenage(p, e, 15);
    // Each hole gets a chamfer disc of half its bounding box's larger side plus 3.5, dark at the
    // top left and light at the bottom right. The window cuts the hole out, so only a sunk ring
    // round it shows.
    for (const auto* trou : {&trou_haut(), &trou_bas()}) {
        const QRectF b = polygone(*trou).boundingRect();
        const qreal r = std::max(b.width(), b.height()) / 2 + 3.5;
        QLinearGradient chanfrein(b.center() - QPointF(r, r), b.center() + QPointF(r, r));
        chanfrein.setColorAt(0, rgba(16, 22, 34, 210));
        chanfrein.setColorAt(0.5, rgba(70, 80, 96, 160));
        chanfrein.setColorAt(1, rgba(255, 255, 255, 200));
        p.fillPath(cercle(b.center(), r), chanfrein);
        p.setPen(QPen(rgba(10, 14, 22, 200), 1));
        p.setBrush(Qt::NoBrush);
        // Traces the hole's own polygon from the shape table as a dark edge.
        p.drawPath(polygone(*trou));
    }
}

// The raised name plate on the top of the body, above the green screen.
void plaque_nom(QPainter& p, const QRectF& zone)
{
    const QRectF r = cadre_plaque();
    const QPainterPath plaque = rectangle_arrondi(r, 7);
    // Shadow, gradient, brushing and bevel in this order, each laid over the one before.
    ombre(p, plaque, QPointF(2, 3), 3, 120);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, rgba(236, 240, 245));
    g.setColorAt(0.5, rgba(196, 205, 217));
    g.setColorAt(1, rgba(150, 162, 180));
    p.fillPath(plaque, g);
    brosser(p, plaque, 0.5, zone);
    biseau(p, plaque, 1.5, rgba(255, 255, 255, 220), rgba(20, 28, 44, 190));
    // engraved frame line
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgba(255, 255, 255, 140), 1));
    // Light line then dark line, the light one half a pixel lower and further right, so the frame
    // reads as engraved.
    p.drawPath(rectangle_arrondi(r.adjusted(5.5, 5.5, -4.5, -4.5), 4));
    p.setPen(QPen(rgba(60, 72, 92, 150), 1));
    p.drawPath(rectangle_arrondi(r.adjusted(5, 5, -5, -5), 4));
    p.restore();
    // The name sits at 42% of the plate's height with 5 pixels between letters.
    const QPainterPath nom =
        texte(QStringLiteral("ZELVO"), police("Liberation Sans", 29, QFont::Black),
              QPointF(r.center().x(), r.top() + r.height() * 0.42), 5);
    graver(p, nom, rgba(34, 46, 68), 200);
    const QPainterPath sous_titre =
        texte(QStringLiteral("CD-ROM  INTERFACE"), police("DejaVu Sans", 7, QFont::Bold),
              QPointF(r.center().x(), r.bottom() - 12.5), 2.2);
    graver(p, sous_titre, rgba(52, 66, 92), 170);
    // Two screws, 11 in from each end, on the plate's vertical centre.
    for (const QPointF& v : {QPointF(r.left() + 11, r.center().y()), QPointF(r.right() - 11, r.center().y())})
        vis(p, v, 3.2);
}

namespace {

// The green grid of the description screen; the panel's picture is the same
// drawing, so the panel shows over it without a seam.
void grille_verte(QPainter& p, const QRectF& verre)
{
    // The glow's centre is raised by 12% of the glass' height, with a radius of 0.75 of that
    // height.
    QRadialGradient fond(verre.center() - QPointF(0, verre.height() * 0.12), verre.height() * 0.75);
    fond.setColorAt(0, rgba(26, 104, 52));
    fond.setColorAt(0.7, rgba(14, 70, 34));
    fond.setColorAt(1, rgba(6, 40, 18));
    p.fillRect(verre, fond);
    p.save();
    p.setClipRect(verre);
    const qreal pas = 8;
    // Lines fall on window multiples of 8, so the panel's picture, painted by the same code,
    // matches pixel for pixel. Every fourth one, where x is a multiple of 32, is wider and
    // brighter: x = 32 is strong, x = 40 faint.
    for (qreal x = std::floor(verre.left() / pas) * pas; x < verre.right(); x += pas) {
        const bool fort = std::fmod(x, 4 * pas) == 0;
        p.fillRect(QRectF(x, verre.top(), fort ? 1 : 0.6, verre.height()),
                   rgba(90, 220, 120, fort ? 70 : 38));
    }
    for (qreal y = std::floor(verre.top() / pas) * pas; y < verre.bottom(); y += pas) {
        const bool fort = std::fmod(y, 4 * pas) == 0;
        p.fillRect(QRectF(verre.left(), y, verre.width(), fort ? 1 : 0.6),
                   rgba(90, 220, 120, fort ? 70 : 38));
    }
    // glass: a slanted sheen over the top and a darker rim
    QLinearGradient reflet_verre(verre.topLeft(), verre.topLeft() + QPointF(verre.width() * 0.7, verre.height() * 0.5));
    reflet_verre.setColorAt(0, rgba(220, 255, 230, 46));
    reflet_verre.setColorAt(0.45, rgba(220, 255, 230, 14));
    reflet_verre.setColorAt(0.46, rgba(220, 255, 230, 0));
    p.fillRect(verre, reflet_verre);
    p.restore();
}

} // namespace

// The green screen in its dark housing, and the language window below it.
void ecran_vert(QPainter& p)
{
    const QRectF verre = verre_ecran();
    const QRectF drapeau = fenetre_drapeau();
    const QRectF r = boitier_ecran();
    const QPainterPath boitier = rectangle_arrondi(r, 10);
    ombre(p, boitier, QPointF(3, 4), 4, 130);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, rgba(74, 86, 104));
    g.setColorAt(1, rgba(30, 36, 48));
    p.fillPath(boitier, g);
    biseau(p, boitier, 2, rgba(255, 255, 255, 150), rgba(0, 0, 0, 190));
    // A dark lip 3.5 round the glass with a negative bevel, so the glass looks set into the
    // housing.
    const QPainterPath levre = rectangle_arrondi(verre.adjusted(-3.5, -3.5, 3.5, 3.5), 5);
    p.fillPath(levre, rgba(8, 14, 12));
    biseau(p, levre, -1.5, rgba(255, 255, 255, 130), rgba(0, 0, 0, 200));
    grille_verte(p, verre);
    // Painted after the grid so it darkens the grid's top-left edge.
    ombre_interieure(p, rectangle_arrondi(verre, 2), 4, 150);
    // language window
    const QPainterPath fd = rectangle_arrondi(drapeau.adjusted(-1.5, -1.5, 1.5, 1.5), 3);
    p.fillPath(fd, rgba(6, 9, 14));
    biseau(p, fd, -1.3, rgba(255, 255, 255, 120), rgba(0, 0, 0, 200));
    const QPainterPath legende =
        texte(QStringLiteral("LANGUE"), police("DejaVu Sans", 8, QFont::Bold),
              QPointF(drapeau.right() + 34, drapeau.center().y()), 1.5);
    p.fillPath(legende.translated(0.6, 0.8), rgba(0, 0, 0, 160));
    p.fillPath(legende, rgba(170, 186, 206));
    // three small status lamps to the right
    for (int k = 0; k < 3; ++k) {
        // Three lamps 18 apart, from 56 left of the glass' right edge, in line with the language
        // window; only the first is lit green.
        const QPointF c(verre.right() - 56 + k * 18, drapeau.center().y());
        p.fillPath(cercle(c, 4), rgba(10, 14, 20));
        QRadialGradient v(c - QPointF(1, 1), 4);
        v.setColorAt(0, k == 0 ? rgba(160, 255, 160) : rgba(90, 110, 100));
        v.setColorAt(1, k == 0 ? rgba(20, 130, 40) : rgba(30, 44, 38));
        p.fillPath(cercle(c, 3), v);
    }
}

// The red lamp right of the green screen.
void voyant_rouge(QPainter& p)
{
    const QPointF c = centre_voyant();
    const QPainterPath bague = cercle(c, 11);
    ombre(p, bague, QPointF(1.5, 2), 2, 120);
    disque_tourne(p, c, 11, rgba(176, 186, 200));
    biseau(p, bague, 1.2, lumiere, penombre);
    QRadialGradient halo(c, 9);
    halo.setColorAt(0, rgba(255, 60, 40, 120));
    halo.setColorAt(1, rgba(255, 60, 40, 0));
    // A dark disc of 7.5 under a lamp of 6.8 leaves a thin black rim.
    const QPainterPath lampe = cercle(c, 7.5);
    p.fillPath(lampe, rgba(40, 0, 0));
    QRadialGradient v(c - QPointF(2, 2.5), 8.5);
    v.setColorAt(0, rgba(255, 190, 170));
    v.setColorAt(0.3, rgba(255, 50, 30));
    v.setColorAt(0.8, rgba(170, 0, 0));
    v.setColorAt(1, rgba(90, 0, 0));
    p.fillPath(cercle(c, 6.8), v);
    // The highlight spans the lamp's bounding square.
    reflet(p, QRectF(c - QPointF(6.8, 6.8), QSizeF(13.6, 13.6)), 190);
}

// The dark display unit: the title strip, the list screen, and the plate of
// the issue number above it.
void unite(QPainter& p, const QRectF& zone)
{
    const QRectF bande = bande_titre();
    const QRectF liste = ecran_liste();
    const QRectF r = boitier_unite();
    const QPainterPath boitier = rectangle_arrondi(r, 9);
    ombre(p, boitier, QPointF(3, 4), 4, 140);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, rgba(64, 74, 92));
    g.setColorAt(1, rgba(26, 31, 42));
    p.fillPath(boitier, g);
    // Brushing at a quarter strength, only where the zone meets the housing.
    brosser(p, boitier, 0.25, zone);
    biseau(p, boitier, 2, rgba(255, 255, 255, 140), rgba(0, 0, 0, 200));
    // title strip: a dark green display
    const QPainterPath b = rectangle_arrondi(bande, 3);
    QLinearGradient vert(bande.topLeft(), bande.bottomLeft());
    vert.setColorAt(0, rgba(12, 58, 22));
    vert.setColorAt(0.5, rgba(18, 78, 30));
    vert.setColorAt(1, rgba(8, 44, 16));
    p.fillPath(b, vert);
    p.save();
    p.setClipPath(b, Qt::IntersectClip);
    // Half-pixel dark lines every 2 pixels, clipped to the strip, like a display's scan lines.
    for (qreal y = bande.top() + 1; y < bande.bottom(); y += 2)
        p.fillRect(QRectF(bande.left(), y, bande.width(), 0.5), rgba(0, 0, 0, 50));
    // The top 45% of the strip is lightened as a glass sheen.
    p.fillRect(QRectF(bande.left(), bande.top(), bande.width(), bande.height() * 0.45),
               rgba(200, 255, 210, 22));
    p.restore();
    biseau(p, b, -1.3, rgba(255, 255, 255, 120), rgba(0, 0, 0, 210));
    // list screen: plain black, the list box lies on it
    const QPainterPath l = rectangle_arrondi(liste, 3);
    p.fillPath(l, Qt::black);
    biseau(p, l, -1.5, rgba(255, 255, 255, 120), rgba(0, 0, 0, 230));
    // plate of the issue number, above the unit, in a dark socket
    const QRectF pl = plaque_numero();
    // The socket reaches 4 to the sides and below but only 1.5 above the plate.
    const QPainterPath socle = rectangle_arrondi(pl.adjusted(-4, -1.5, 4, 4), 4);
    p.fillPath(socle, rgba(34, 40, 52));
    biseau(p, socle, 1.2, rgba(255, 255, 255, 110), rgba(0, 0, 0, 180));
    const QPainterPath plaque = rectangle_arrondi(pl, 2.5);
    ombre(p, plaque, QPointF(1, 1.5), 1.5, 120);
    QLinearGradient ivoire(pl.topLeft(), pl.bottomLeft());
    ivoire.setColorAt(0, rgba(248, 245, 232));
    ivoire.setColorAt(1, rgba(204, 199, 180));
    p.fillPath(plaque, ivoire);
    biseau(p, plaque, 1.2, rgba(255, 255, 255, 230), rgba(60, 56, 40, 170));
    // `texte` centres the text on this point, 9 right of the plate's left edge.
    const QPainterPath no = texte(QString::fromUtf8("N\u00b0"), police("Liberation Serif", 11, QFont::Bold),
                                  QPointF(pl.left() + 9, pl.center().y() + 0.5));
    p.fillPath(no, rgba(64, 64, 64));
}

// The three small round buttons beside the unit. Lit: a glowing dome with a
// white symbol.
void petits_boutons(QPainter& p, Bouton allume)
{
    struct B {
        Controle image;
        Bouton bouton;
    };
    const B boutons[] = {{Controle::button_minimize, Bouton::Minimiser},
                         {Controle::button_aide, Bouton::Aide},
                         {Controle::button_quitter, Bouton::Quitter}};
    for (const B& b : boutons) {
        // Centred on the control's picture, so the skin and each button's picture are drawn round
        // the same point.
        const QPointF c = QRectF(place_image(b.image)).center();
        // `allume` is a single value, so at most one button is lit; `Bouton::Aucun` lights none.
        const bool lit = allume == b.bouton;
        // From the back: a sunk pocket of 12.3, a turned ring of 11, then the dome of 8.6.
        const QPainterPath creux = cercle(c, 12.3);
        p.fillPath(creux, rgba(20, 26, 36, 200));
        ombre_interieure(p, creux, 2.5, 160);
        disque_tourne(p, c, 11, rgba(168, 178, 194));
        biseau(p, cercle(c, 11), 1.1, lumiere, penombre);
        const QPainterPath dome = cercle(c, 8.6);
        QRadialGradient g(c - QPointF(3, 3.5), 12);
        if (!lit) {
            g.setColorAt(0, rgba(196, 206, 220));
            g.setColorAt(0.55, rgba(110, 124, 146));
            g.setColorAt(1, rgba(44, 54, 72));
        } else if (b.bouton == Bouton::Quitter) {
            g.setColorAt(0, rgba(255, 190, 170));
            g.setColorAt(0.5, rgba(236, 40, 30));
            g.setColorAt(1, rgba(110, 0, 0));
        } else {
            g.setColorAt(0, rgba(190, 236, 255));
            g.setColorAt(0.5, rgba(40, 140, 240));
            g.setColorAt(1, rgba(6, 50, 130));
        }
        p.fillPath(dome, g);
        if (lit) {
            QRadialGradient halo(c, 12);
            const QColor h = b.bouton == Bouton::Quitter ? rgba(255, 80, 60) : rgba(80, 180, 255);
            halo.setColorAt(0.6, QColor(h.red(), h.green(), h.blue(), 110));
            halo.setColorAt(1, QColor(h.red(), h.green(), h.blue(), 0));
            // The halo fills only the ring between the dome and 12.5. Its gradient starts at 0.6
            // of 12, inside the dome, so the part that shows fades outwards from the dome's edge.
            p.fillPath(cercle(c, 12.5).subtracted(dome), halo);
        }
        // symbol
        QPainterPath s;
        // Minimise is a bar below the centre, Help a question mark, and anything else the Quit
        // button's cross.
        if (b.bouton == Bouton::Minimiser) {
            s.addRoundedRect(QRectF(c.x() - 4.5, c.y() + 1, 9, 2.4), 1, 1);
        } else if (b.bouton == Bouton::Aide) {
            s = texte(QStringLiteral("?"), police("DejaVu Sans", 13, QFont::Black), c + QPointF(0, 0.2));
        } else {
            QPainterPathStroker st;
            st.setWidth(2.4);
            st.setCapStyle(Qt::RoundCap);
            QPainterPath x;
            x.moveTo(c + QPointF(-3.6, -3.6));
            x.lineTo(c + QPointF(3.6, 3.6));
            x.moveTo(c + QPointF(3.6, -3.6));
            x.lineTo(c + QPointF(-3.6, 3.6));
            // The stroker turns the two crossing lines into a fillable outline; winding fill keeps
            // the centre filled where the two strokes overlap.
            s = st.createStroke(x);
            s.setFillRule(Qt::WindingFill);
        }
        // Lit: a faint white outline glows round the symbol before the white fill. Unlit: a light
        // copy below and to the right under a dark fill, so the symbol looks engraved.
        if (lit) {
            p.save();
            p.setPen(QPen(rgba(255, 255, 255, 90), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(s);
            p.restore();
            p.fillPath(s, Qt::white);
        } else {
            p.fillPath(s.translated(0.5, 0.7), rgba(255, 255, 255, 110));
            p.fillPath(s, rgba(26, 34, 48));
        }
        // A weaker highlight on a lit dome.
        reflet(p, QRectF(c - QPointF(8.6, 8.6), QSizeF(17.2, 17.2)), lit ? 150 : 120);
    }
}

// The violet lens of the explorer in its collar on the right-hand lobe.
void lentille(QPainter& p, bool allumee)
{
    const QRectF verre = verre_lentille();
    const QPointF c = verre.center();
    const qreal collier = rayon_collier();
    const QPainterPath col = cercle(c, collier);
    ombre(p, col, QPointF(2, 3), 3, 110);
    disque_tourne(p, c, collier, rgba(166, 176, 192));
    biseau(p, col, 1.5, lumiere, penombre);
    // Four screws at 45, 135, 225 and 315 degrees, 5.5 in from the collar's edge.
    for (int k = 0; k < 4; ++k)
        vis(p, polaire(c, collier - 5.5, 45 + 90 * k), 2.6);
    // The lens' half-size, from which the dark groove at r + 7 and the ring at r + 5 are taken.
    const qreal r = std::max(verre.width(), verre.height()) / 2;
    const QPainterPath gorge = cercle(c, r + 7);
    p.fillPath(gorge, rgba(16, 20, 30));
    ombre_interieure(p, gorge, 3, 170);
    const QPainterPath bague = cercle(c, r + 5);
    // When pressed, the light on the ring turns to the opposite side and the bevel's sign flips,
    // so the ring looks pushed in.
    QConicalGradient cg(c, allumee ? 315 : 135);
    cg.setColorAt(0, rgba(245, 248, 252));
    cg.setColorAt(0.25, rgba(130, 140, 158));
    cg.setColorAt(0.5, rgba(60, 68, 84));
    cg.setColorAt(0.75, rgba(150, 160, 178));
    cg.setColorAt(1, rgba(245, 248, 252));
    p.fillPath(bague, cg);
    biseau(p, bague, allumee ? -1.2 : 1.2, lumiere, penombre);
    const QPainterPath lentille = ellipse(verre);
    p.fillPath(lentille, rgba(24, 4, 44));
    // When pressed, the lens' light and its highlight move 0.8 right and 1 down.
    const QPointF decalage = allumee ? QPointF(0.8, 1) : QPointF(0, 0);
    QRadialGradient g(c - QPointF(7, 8) + decalage, r * 1.25);
    if (allumee) {
        g.setColorAt(0, rgba(255, 236, 255));
        g.setColorAt(0.25, rgba(224, 150, 255));
        g.setColorAt(0.6, rgba(160, 60, 240));
        g.setColorAt(1, rgba(70, 10, 140));
    } else {
        g.setColorAt(0, rgba(214, 170, 255));
        g.setColorAt(0.3, rgba(140, 70, 220));
        g.setColorAt(0.75, rgba(70, 20, 140));
        g.setColorAt(1, rgba(30, 4, 64));
    }
    // Inset 0.8, leaving a dark edge of the fill from above round the glowing glass.
    p.fillPath(ellipse(verre.adjusted(0.8, 0.8, -0.8, -0.8)), g);
    // facets of the lens
    p.save();
    p.setClipPath(lentille, Qt::IntersectClip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgba(255, 255, 255, allumee ? 60 : 36), 1));
    // Two facet rings, 6 and 13 in from the glass' edge, clipped to the lens.
    p.drawEllipse(verre.adjusted(6, 6, -6, -6));
    p.drawEllipse(verre.adjusted(13, 13, -13, -13));
    if (allumee) {
        QRadialGradient eclat(c + decalage, r);
        eclat.setColorAt(0, rgba(255, 255, 255, 130));
        eclat.setColorAt(1, rgba(255, 255, 255, 0));
        p.fillRect(verre, eclat);
    }
    p.restore();
    ombre_interieure(p, lentille, allumee ? 4 : 2.5, allumee ? 170 : 120);
    reflet(p, verre.translated(decalage), allumee ? 150 : 200);
    if (allumee) {
        QRadialGradient halo(c, r + 7);
        halo.setColorAt(0.75, rgba(200, 120, 255, 150));
        halo.setColorAt(1, rgba(200, 120, 255, 0));
        // A violet halo on the ring between the lens and the groove's radius.
        p.fillPath(cercle(c, r + 7).subtracted(lentille), halo);
    }
}

// The bottom gear has no hub.
void engrenage_bas(QPainter& p) { engrenage(p, silhouette().bas, 0); }

// The magazine's logo lettering, lower left.
void logo(QPainter& p)
{
    const QRectF r = cadre_logo();
    const qreal d = r.height();
    // The mark is a square as tall as the logo's frame, at its left.
    peindre_marque(p, QRectF(r.left(), r.top(), d, d));
    const QFont f = police("DejaVu Sans", int(d * 0.82), QFont::Black, true);
    // Built round the origin with letters drawn 1 pixel closer, then moved so its left edge is 8
    // right of the mark and its centre 2 above the frame's centre.
    QPainterPath mot = texte(QStringLiteral("zelvo"), f, QPointF(0, 0), -1);
    mot.translate(r.left() + d + 8 - mot.boundingRect().left(), r.center().y() - 2);
    const QRectF mb = mot.boundingRect();
    ombre(p, mot, QPointF(2, 3), 2.5, 140);
    QLinearGradient chrome(mb.topLeft(), mb.bottomLeft());
    chrome.setColorAt(0, rgba(255, 255, 255));
    chrome.setColorAt(0.45, rgba(196, 210, 230));
    chrome.setColorAt(0.5, rgba(86, 104, 134));
    chrome.setColorAt(0.75, rgba(160, 178, 206));
    chrome.setColorAt(1, rgba(236, 242, 250));
    p.save();
    // The dark outline goes first and the chrome fill covers its inner half, leaving a thin dark
    // rim round the letters.
    p.setPen(QPen(rgba(16, 24, 40), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mot);
    p.restore();
    p.fillPath(mot, chrome);
    // the magazine's tag line on a red band
    const QFont ft = police("DejaVu Sans", 9, QFont::Bold);
    // The tag line is centred 4 right of the word's centre and 10 below its bottom.
    const QPainterPath tag = texte(QStringLiteral("LE MAGAZINE MULTIM\u00c9DIA"), ft,
                                   QPointF(mb.center().x() + 4, mb.bottom() + 10), 1.2);
    // The red band reaches 7 beyond the text on each side and 3.5 above and below.
    const QRectF tb = tag.boundingRect().adjusted(-7, -3.5, 7, 3.5);
    const QPainterPath rb = rectangle_arrondi(tb, 2);
    ombre(p, rb, QPointF(1, 1.5), 1.5, 110);
    QLinearGradient rouge(tb.topLeft(), tb.bottomLeft());
    rouge.setColorAt(0, rgba(236, 60, 44));
    rouge.setColorAt(1, rgba(150, 10, 10));
    p.fillPath(rb, rouge);
    biseau(p, rb, 1, rgba(255, 255, 255, 140), rgba(0, 0, 0, 150));
    p.fillPath(tag, Qt::white);
}

// The black window of the partner banners along the bottom left.
void bandeau(QPainter& p)
{
    const QRectF fen = fenetre_bandeau();
    // A raised frame 3 wide round a sunk black window.
    const QPainterPath cadre = rectangle_arrondi(fen.adjusted(-3, -3, 3, 3), 5);
    p.fillPath(cadre, rgba(30, 36, 48));
    biseau(p, cadre, 1.3, rgba(255, 255, 255, 120), rgba(0, 0, 0, 180));
    const QPainterPath f = rectangle_arrondi(fen, 3);
    p.fillPath(f, Qt::black);
    biseau(p, f, -1.5, rgba(255, 255, 255, 110), rgba(0, 0, 0, 230));
}

// Two small flags for the language window.
void drapeau(QPainter& p, Drapeau d)
{
    // Without a flag nothing is painted, not even the rim.
    if (d == Drapeau::Aucun)
        return;
    // The France picture's box cuts it: the flag fills what shows.
    const Controle c = d == Drapeau::RoyaumeUni ? Controle::french_flag_picture : Controle::english_flag_picture;
    const QRectF r = boite(c);
    // The size is floored so the flag covers whole pixels only: 23.7 x 15.4 becomes 23 x 15.
    const QRectF f(r.left(), r.top(), std::floor(r.width()), std::floor(r.height()));
    p.save();
    p.setClipRect(f);
    if (d == Drapeau::France) {
        // Three bands of a third each; the last takes the width left over after two thirds, so
        // rounding leaves no gap.
        const qreal t = f.width() / 3;
        p.fillRect(QRectF(f.left(), f.top(), t, f.height()), rgba(0, 85, 164));
        p.fillRect(QRectF(f.left() + t, f.top(), t, f.height()), rgba(250, 250, 250));
        p.fillRect(QRectF(f.left() + 2 * t, f.top(), f.width() - 2 * t, f.height()), rgba(239, 65, 53));
    } else {
        // the Union flag on a 60 x 30 grid
        const QColor bleu = rgba(1, 33, 105), rouge = rgba(200, 16, 46);
        // The 60 x 30 grid is stretched to the box; stroke widths use `u`, the mean of both
        // scales.
        const qreal sx = f.width() / 60, sy = f.height() / 30, u = (sx + sy) / 2;
        auto pt = [&](qreal x, qreal y) { return f.topLeft() + QPointF(x * sx, y * sy); };
        p.fillRect(f, bleu);
        p.setPen(QPen(Qt::white, 6 * u));
        // White diagonals 6 units wide, corner to corner.
        p.drawLine(pt(0, 0), pt(60, 30));
        p.drawLine(pt(60, 0), pt(0, 30));
        // the red saltire is counterchanged: on each arm it lies on the
        // anticlockwise side of the white
        const QPointF centre = pt(30, 15);
        // For each arm, `a` points from the centre to the corner and `n` is perpendicular to it.
        // The red line is moved one unit along `n` and lengthened 4 units at each end so its flat
        // caps leave no gap. The clip to the rectangle between the centre and the corner keeps
        // each line in its own quarter.
        for (const QPointF& coin : {pt(0, 0), pt(60, 0), pt(60, 30), pt(0, 30)}) {
            const QPointF a = (coin - centre) / QLineF(centre, coin).length();
            const QPointF n(a.y(), -a.x());
            p.save();
            p.setClipRect(QRectF(centre, coin).normalized(), Qt::IntersectClip);
            p.setPen(QPen(rouge, 2 * u, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(centre + n * u - a * 4 * u, coin + n * u + a * 4 * u);
            p.restore();
        }
        // The white cross, 10 units wide, goes over the diagonals, then the red one, 6 wide, over
        // it.
        p.fillRect(QRectF(pt(25, 0), pt(35, 30)), Qt::white);
        p.fillRect(QRectF(pt(0, 10), pt(60, 20)), Qt::white);
        p.fillRect(QRectF(pt(27, 0), pt(33, 30)), rouge);
        p.fillRect(QRectF(pt(0, 12), pt(60, 18)), rouge);
    }
    // a little cloth shading and a rim
    QLinearGradient pli(f.topLeft(), f.topRight());
    pli.setColorAt(0, rgba(255, 255, 255, 40));
    pli.setColorAt(0.35, rgba(0, 0, 0, 30));
    pli.setColorAt(0.7, rgba(255, 255, 255, 36));
    pli.setColorAt(1, rgba(0, 0, 0, 40));
    p.fillRect(f, pli);
    p.setPen(QPen(rgba(0, 0, 0, 150), 1));
    p.setBrush(Qt::NoBrush);
    // Inset half a pixel so the 1-pixel rim lies on whole pixels.
    p.drawRect(f.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

// Cooling slots between the green screen and the display unit, the maker's
// name under them, and a round speaker below.
void aeration(QPainter& p)
{
    const QRectF z = zone_aeration();
    const qreal gauche = z.left(), droite = z.right(), haut = z.top(), bas = z.bottom();
    // Slots 4 tall every 9 pixels while a whole slot fits: a zone 40 tall gets slots at 0, 9, 18,
    // 27 and 36.
    for (qreal y = haut; y + 4 <= bas; y += 9) {
        const QPainterPath fente = rectangle_arrondi(QRectF(gauche, y, droite - gauche, 4), 2);
        // A light lip one pixel lower, the dark slot over it, then a darker line inside it.
        p.fillPath(fente.translated(0, 1), rgba(255, 255, 255, 120));
        p.fillPath(fente, rgba(14, 18, 26, 230));
        p.fillRect(QRectF(gauche + 2, y + 0.4, droite - gauche - 4, 1.2), rgba(0, 0, 0, 150));
    }
    const QPainterPath nom = texte(QStringLiteral("DALMOR"), police("DejaVu Sans", 9, QFont::Bold),
                                   QPointF((gauche + droite) / 2, bas + 12), 3);
    graver(p, nom, rgba(44, 56, 78), 170);
    // speaker
    const qreal rayon = 30;
    const QPointF c = centre_haut_parleur();
    const QPainterPath bague = cercle(c, rayon + 4);
    ombre(p, bague, QPointF(1.5, 2), 2, 110);
    disque_tourne(p, c, rayon + 4, rgba(164, 174, 190));
    biseau(p, bague, 1.2, lumiere, penombre);
    const QPainterPath grille = cercle(c, rayon);
    QRadialGradient g(c - QPointF(8, 10), rayon * 1.6);
    g.setColorAt(0, rgba(150, 162, 180));
    g.setColorAt(1, rgba(58, 68, 86));
    p.fillPath(grille, g);
    QPainterPath trous;
    const qreal pas = 5.4;
    for (int j = -6; j <= 6; ++j)
        for (int i = -6; i <= 6; ++i) {
            // Rows lie 5.4 x 0.866 apart with odd rows shifted half a step, so the holes sit on a
            // triangular grid. `j % 2` is -1 for odd negative rows, so those shift as well. Only
            // holes whose centre lies within 27 of the speaker's centre are kept.
            const QPointF t = c + QPointF((i + (j % 2 ? 0.5 : 0)) * pas, j * pas * 0.866);
            if (QLineF(t, c).length() < rayon - 3)
                trous.addEllipse(t, 1.6, 1.6);
        }
    // A light copy offset down-right, then the dark holes, so they look drilled.
    p.fillPath(trous.translated(0.4, 0.5), rgba(255, 255, 255, 90));
    p.fillPath(trous, rgba(8, 10, 16, 230));
    ombre_interieure(p, grille, 2.5, 150);
}

// Screws holding the body together.
void vis_du_corps(QPainter& p)
{
    const auto& c = contour_exterieur();
    const QRectF unite_b = boite(Controle::List1);
    const QRectF bandeau_b = bande_dessinee();
    // Screw places are taken from points of the outer outline by index, so the outline must have
    // at least 382 points, and from the list box and the banner strip, each with a fixed offset.
    const QPointF points[] = {
        qpointf(c[381]) + QPointF(16, 12),                     // top-left corner
        qpointf(c[7]) + QPointF(20, 10),                       // in the notch
        QPointF(unite_b.right() + 26, unite_b.bottom() + 20),  // right of the unit
        qpointf(c[278]) + QPointF(14, 4),                      // left edge below the gear
        qpointf(c[259]) + QPointF(14, -8),                     // bottom edge
        QPointF(bandeau_b.right() - 6, bandeau_b.top() - 16),  // over the joint to the strip
    };
    for (const QPointF& v : points)
        vis(p, v, 3.4);
}

} // namespace dalmor::art
