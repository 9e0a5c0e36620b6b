#pragma once
// The painted machine's colours and lettering: the light on its metal, the
// faces of its texts and how they are engraved.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace dalmor::art {

QColor rgba(int r, int g, int b, int a = 255);

// The light and shade of a raised edge.
inline const QColor lumiere{255, 255, 255, 170};
inline const QColor penombre{8, 14, 26, 170};

// A face at a size in pixels, unhinted.
QFont police(const char* famille, int pixels, QFont::Weight poids = QFont::Bold, bool italique = false);

// Text as a path, centred on a point.
QPainterPath texte(const QString& t, const QFont& f, QPointF centre, qreal espacement = 0);

// Engraved lettering: a light lip below, the dark cut above.
void graver(QPainter& p, const QPainterPath& t, const QColor& couleur, int lumiere_alpha = 150);

// Whether the zone being painted meets a part's bounds.
bool rencontre(const QRectF& zone, const QRectF& bornes);

} // namespace dalmor::art
