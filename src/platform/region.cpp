/*
 * Wraps QRegion: each factory builds a QRegion from its inputs, and difference and point test
 * forward to it.
 */
#include "platform/region.h"

#include <QPolygon>

namespace dalmor {

Region Region::polygone(const std::vector<QPoint>& sommets, Remplissage remplissage)
{
    QPolygon p;
    p.reserve(static_cast<int>(sommets.size()));
    for (const QPoint& s : sommets)
        p << s;
    return Region(QRegion(p, remplissage == Remplissage::Alterne ? Qt::OddEvenFill
                                                                   : Qt::WindingFill));
}

Region Region::ellipse(int gauche, int haut, int droite, int bas)
{
    // Width and height are right minus left and bottom minus top: 10, 20, 50, 60 gives a 40 by 40
    // box at 10, 20.
    return Region(QRegion(QRect(gauche, haut, droite - gauche, bas - haut), QRegion::Ellipse));
}

Region Region::moins(const Region& autre) const
{
    return Region(region_.subtracted(autre.region_));
}

bool Region::contient(int x, int y) const
{
    return region_.contains(QPoint(x, y));
}

} // namespace dalmor
