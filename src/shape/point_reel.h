#pragma once
// A point in real coordinates (design pixels with fractions).

namespace dalmor {

struct PointReel {
    double x = 0;
    double y = 0;
    friend bool operator==(const PointReel&, const PointReel&) = default;
};

} // namespace dalmor
