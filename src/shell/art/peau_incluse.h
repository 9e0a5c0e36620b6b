#pragma once
// The skin at the normal density, painted once at build time from the same
// drawing code and compiled into the executable: painting it at every start
// would be most of the time to the first frame.

#include <QImage>

namespace dalmor {

// The 800 x 600 skin at a device pixel ratio of 1, sharing the executable's
// read-only data (no copy); null if the build carried none.
QImage peau_incluse();

} // namespace dalmor
