#pragma once
// The Qt side's crossing into the core: the core's UTF-8 strings, string
// lists, points, rectangles and regions as Qt's types, and back. One place,
// so that every front-end file converts alike.

#include "geometry/point.h"
#include "geometry/region.h"

#include <QPoint>
#include <QRect>
#include <QByteArray>
#include <QByteArrayView>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace dalmor {

inline QString qs(std::string_view texte) { return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())); }
inline std::string ss(const QString& texte) { return texte.toStdString(); }

// Bytes, viewed without a copy either way, or copied.
inline std::string_view sv(QByteArrayView octets) { return std::string_view(octets.data(), static_cast<std::size_t>(octets.size())); }
inline QByteArrayView qbv(std::string_view octets) { return QByteArrayView(octets.data(), static_cast<qsizetype>(octets.size())); }
inline QByteArray qba(std::string_view octets) { return QByteArray(octets.data(), static_cast<qsizetype>(octets.size())); }

inline QStringList qs(const std::vector<std::string>& liste)
{
    QStringList r;
    r.reserve(static_cast<qsizetype>(liste.size()));
    for (const std::string& s : liste)
        r << qs(s);
    return r;
}

inline QPoint qpoint(Point p) { return QPoint(p.x, p.y); }
inline Point point(QPoint p) { return Point{p.x(), p.y()}; }
inline QRect qrect(const Rectangle& r) { return QRect(r.x, r.y, r.largeur, r.hauteur); }
inline Rectangle rectangle(const QRect& r) { return Rectangle{r.x(), r.y(), r.width(), r.height()}; }

// The region as the window system takes it, from its disjoint rectangles.
inline QRegion qregion(const Region& region)
{
    QRegion r;
    const std::vector<Rectangle>& rects = region.rectangles();
    std::vector<QRect> qrects;
    qrects.reserve(rects.size());
    for (const Rectangle& x : rects)
        qrects.push_back(qrect(x));
    r.setRects(qrects.data(), static_cast<int>(qrects.size()));
    return r;
}

} // namespace dalmor
