#pragma once
// The painted machine's geometry: controls and boxes as the painter's
// rectangles, and the paths its parts are cut from.

#include "shape/point_reel.h"
#include "shape/silhouette.h"
#include "state/controles.h"

#include "geometry/point.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <array>
#include <vector>

namespace dalmor::art {

inline constexpr qreal pi = 3.14159265358979323846;

// Where the window shows a control.
QRectF boite(Controle c);
// A box of the shape tables (left, top, right, bottom).
QRectF boite_ellipse(const std::array<int, 4>& b);
// The point at this distance and angle (degrees, clockwise) from the centre.
QPointF polaire(QPointF c, qreal r, qreal degres);

// A point of the shape tables in the painter's real coordinates.
inline QPointF qpointf(PointReel p) { return QPointF(p.x, p.y); }
inline QPointF qpointf(Point p) { return QPointF(p.x, p.y); }

QPainterPath polygone(const std::vector<Point>& v);
QPainterPath polygone(const QPolygonF& v);
// An outline of the shape tables with its steps rounded off.
QPainterPath contour_adouci(const std::vector<Point>& v);
QPainterPath rectangle_arrondi(const QRectF& r, qreal rayon);
QPainterPath ellipse(const QRectF& r);
QPainterPath chemin_engrenage(const Engrenage& e);

} // namespace dalmor::art
