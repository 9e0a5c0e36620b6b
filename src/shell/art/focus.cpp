/*
 * Builds the outline that the keyboard focus glow follows round each part of the machine, and
 * strokes it. `contour_focus` picks a shape by part: an ellipse round the centre button's box, a
 * circle round the explorer lens, rounded frames round control boxes, circles round the small
 * buttons' pictures, or the polygon of a wheel sector. Parts with none of these get an empty path,
 * and `peindre_focus` paints nothing for an empty path. It strokes the outline four times, wide
 * and faint first, inside save/restore so the caller's pen and brush come back unchanged.
 */
#include "shell/art/focus.h"

#include "shell/art/peinture.h"

#include "platform/passerelle_qt.h"
#include "shape/zones.h"
#include "state/place.h"

#include <QPen>
#include <QPolygonF>

namespace dalmor::art {

namespace {

// Where the window shows a control.
QRectF boite_controle(Controle c) { return QRectF(qrect(place_controle(c, twips_par_pixel_design))); }

// The box is given as left, top, right, bottom and is grown by `marge` on every side before the
// ellipse is fitted to it.
QPainterPath ellipse(const std::array<int, 4>& b, qreal marge)
{
    QPainterPath p;
    p.addEllipse(QRectF(QPointF(b[0], b[1]), QPointF(b[2], b[3])).adjusted(-marge, -marge, marge, marge));
    return p;
}

// Centred on where the control's picture lies, with a fixed radius that does not depend on the
// picture's size.
QPainterPath rond(Controle image, qreal rayon)
{
    QPainterPath p;
    p.addEllipse(QRectF(place_image(image)).center(), rayon, rayon);
    return p;
}

QPainterPath cadre(const QRectF& r, qreal rayon)
{
    QPainterPath p;
    p.addRoundedRect(r, rayon, rayon);
    return p;
}

} // namespace

QPainterPath contour_focus(Partie partie)
{
    switch (partie) {
    case Partie::bouton_central: return ellipse(boite_bouton_central, 3);
    case Partie::explorateur: {
        // Just outside the lens' dark groove, on its turned collar.
        const QRectF verre(QPointF(boite_explorateur[0], boite_explorateur[1]),
                           QPointF(boite_explorateur[2], boite_explorateur[3]));
        // Half the larger side plus 9: a 40 x 36 lens gives a ring of radius 29.
        const qreal r = std::max(verre.width(), verre.height()) / 2 + 9;
        QPainterPath p;
        p.addEllipse(verre.center(), r, r);
        return p;
    }
    case Partie::liste: return cadre(boite_controle(Controle::List1).adjusted(-4, -4, 4, 4), 4);
    case Partie::banniere: return cadre(bande_dessinee().adjusted(-3, -3, 3, 3), 4);
    case Partie::aide: return rond(Controle::button_aide, 14);
    case Partie::minimiser: return rond(Controle::button_minimize, 14);
    case Partie::quitter: return rond(Controle::button_quitter, 14);
    // The displays, focused in help mode only.
    case Partie::categorie: return cadre(boite_controle(Controle::Label_categorie).adjusted(-3, -2, 3, 2), 3);
    case Partie::numero: return cadre(boite_controle(Controle::label_numero).adjusted(-3, -2, 3, 2), 3);
    case Partie::panneau: return cadre(boite_controle(Controle::zone_texte).adjusted(-3, -3, 3, 3), 4);
    default: break;
    }
    // Sector parts are taken as consecutive values starting at `secteur_1`, so `secteur_1` gives
    // slot 1 and table index 0; any part outside slots 1..7 falls through to an empty path.
    const int slot = static_cast<int>(partie) - static_cast<int>(Partie::secteur_1) + 1;
    if (slot >= 1 && slot <= 7) {
        QPolygonF poly;
        for (const Point& s : table_secteurs()[static_cast<size_t>(slot - 1)].sommets)
            poly << QPointF(s.x, s.y);
        QPainterPath p;
        p.addPolygon(poly);
        // Closing the subpath makes the stroke join the last vertex back to the first.
        p.closeSubpath();
        return p;
    }
    return {};
}

void peindre_focus(QPainter& p, Partie partie)
{
    const QPainterPath contour = contour_focus(partie);
    if (contour.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The glow: wide faint strokes under a narrow bright one, then a hot core.
    struct Trait {
        qreal largeur;
        QColor couleur;
    };
    const Trait traits[] = {
        {6.5, QColor(255, 150, 20, 45)},
        {4.2, QColor(255, 170, 40, 95)},
        {2.4, QColor(255, 196, 70, 210)},
        {1.0, QColor(255, 244, 200, 255)},
    };
    // Drawn in array order, so each narrower and brighter stroke lies over the wider ones and the
    // core stays on top.
    for (const Trait& t : traits) {
        p.setPen(QPen(t.couleur, t.largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(contour);
    }
    p.restore();
}

} // namespace dalmor::art
