#pragma once
// Points of the window whose place, inside the outline or out, is plain on
// the skin: the outline built from the tables must agree with each.

namespace dalmor::test {

struct PointTemoin {
    int x, y;
    bool dedans;
    const char* ou;
};

inline constexpr PointTemoin points_temoins_contour[] = {
    {0, 0, false, "top-left corner"},
    {795, 250, false, "right of the lobe"},
    {785, 250, true, "inside the lobe"},
    {90, 205, false, "upper hole"},
    {86, 293, false, "lower hole"},
    {60, 205, true, "gear left of the upper hole"},
    {110, 205, true, "right of the upper hole"},
    {60, 293, true, "gear left of the lower hole"},
    {200, 507, false, "gap between body and banner strip"},
    {200, 495, true, "body above the gap"},
    {200, 520, true, "banner strip below the gap"},
    {420, 30, false, "notch at the top"},
};

} // namespace dalmor::test
