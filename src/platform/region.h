#pragma once
// Regions of the window system: polygons (alternate or winding filling),
// ellipses, difference and the point test. A thin layer over QRegion.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <vector>

namespace dalmor {

enum class Remplissage { Alterne = 1, Enroulement = 2 };

class Region {
public:
    Region() = default; // empty region

    static Region polygone(const std::vector<QPoint>& sommets, Remplissage remplissage);
    // Ellipse inscribed in the box left, top, right, bottom (right and bottom
    // excluded, as the window system's elliptic regions are).
    static Region ellipse(int gauche, int haut, int droite, int bas);

    Region moins(const Region& autre) const;
    bool contient(int x, int y) const;
    bool vide() const { return region_.isEmpty(); }
    const QRegion& qregion() const { return region_; }

private:
    explicit Region(QRegion r) : region_(std::move(r)) {}
    QRegion region_;
};

} // namespace dalmor
