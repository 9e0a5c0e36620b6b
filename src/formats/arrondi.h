#pragma once
// Rounding as the interface's conversions all do it: to the nearest whole
// number, a value exactly halfway going to the even neighbour.

#include <cstdint>

namespace dalmor {

// Independent of the floating-point rounding mode.
double arrondi_pair(double x);
// The nearest 32-bit integer; out-of-range values saturate and NaN gives 0,
// so that a nonsensical screen metric is never undefined behaviour.
int32_t entier_pair(double x);

} // namespace dalmor
