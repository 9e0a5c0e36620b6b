#pragma once
// The artwork at the normal density, painted once at build time from the same
// drawing code and compiled into the executable: painting it at every start
// would be most of the time to the first frame. It is kept LZ4-compressed
// (0.5 MB rather than 2.4 MB): read from a CD drive, the bytes cost far more
// than unpacking them (about a millisecond for the skin).

#include "state/controles.h"

#include <QImage>

namespace dalmor {

// The 800 x 600 skin at a device pixel ratio of 1, unpacked at each call;
// null if the build carried none.
QImage peau_incluse();
// The picture of a control at a device pixel ratio of 1, likewise; null for a
// control without one.
QImage image_incluse(Controle c);

// The order and sizes of what the build writes and the executable reads: the
// skin, then each picture of the control table in its order.
inline constexpr int peau_largeur = 800;
inline constexpr int peau_hauteur = 600;

} // namespace dalmor
