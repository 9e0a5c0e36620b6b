/*
 * Rounds to the nearest whole number with ties going to the even neighbour, using the floor and
 * its remainder, and saturates that result into a 32-bit integer, NaN giving 0.
 */
#include "formats/arrondi.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dalmor {

double arrondi_pair(double x)
{
    const double bas = std::floor(x);
    const double reste = x - bas;
    if (reste < 0.5)
        return bas;
    if (reste > 0.5)
        return bas + 1;
    // A tie: 2.5 stays 2 and 3.5 becomes 4.
    return std::fmod(bas, 2.0) == 0 ? bas : bas + 1;
}

int32_t entier_pair(double x)
{
    constexpr double bas = std::numeric_limits<int32_t>::min();
    constexpr double haut = std::numeric_limits<int32_t>::max();
    if (std::isnan(x))
        return 0;
    return static_cast<int32_t>(std::clamp(arrondi_pair(x), bas, haut));
}

} // namespace dalmor
