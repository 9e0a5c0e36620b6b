#pragma once
// The window outline: the machine's outer edge minus the two holes of the gear.

#include "state/contexte.h"

#include "geometry/point.h"

#include <vector>

namespace dalmor {

const std::vector<Point>& contour_exterieur(); // 420 vertices, clockwise
const std::vector<Point>& trou_haut();         // 15 vertices
const std::vector<Point>& trou_bas();          // 20 vertices

// Builds the outline, stores it as region_fenetre and returns it.
Region creer_forme(Contexte& ctx, float scale_x, float scale_y, int16_t offset_x, int16_t offset_y);

} // namespace dalmor
