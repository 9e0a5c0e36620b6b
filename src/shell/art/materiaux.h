#pragma once
// Materials and light for the painted machine: brushed metal, bevels, drop
// shadows, glass, screws. Light comes from the top left.

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace dalmor::art {

// Brushed-metal streaks over a shape, drawn at the device's own density and
// anchored to the window's origin (so a crop lines up with the whole skin).
void brosser(QPainter& p, const QPainterPath& forme, qreal opacite, const QRectF& zone);

// Raised edge: a light rim on the top-left sides, a dark one on the
// bottom-right sides, of the given width. A negative width sinks the shape.
void biseau(QPainter& p, const QPainterPath& forme, qreal largeur, const QColor& clair,
            const QColor& sombre);

// Soft shadow of a shape cast down and to the right.
void ombre(QPainter& p, const QPainterPath& forme, QPointF decalage, qreal flou, int alpha);

// Soft shadow inside a sunk shape (its top-left inner edge).
void ombre_interieure(QPainter& p, const QPainterPath& forme, qreal profondeur, int alpha);

// A cross-head screw seen from the front.
void vis(QPainter& p, QPointF centre, qreal rayon);

// Specular highlight of a glass dome in the box.
void reflet(QPainter& p, const QRectF& boite, int alpha);

// Machined disc: concentric turned metal between two radii.
void disque_tourne(QPainter& p, QPointF centre, qreal rayon, const QColor& base);

QPainterPath cercle(QPointF centre, qreal rayon);

} // namespace dalmor::art
