#pragma once
// Where a control lies on the window: the one computation that the layout,
// the screen reader's boxes and the artwork share.

#include "state/controles.h"

#include "geometry/point.h"

namespace dalmor {

// The control's place in window pixels on a screen with this many twips per
// pixel. Its design twips are scaled to the screen and its edges rounded to
// the nearest pixel (halves to even) within its container, as a window system
// places a child window; a control inside a container lies at the container's
// place plus its own. A density that is none at all (zero, negative, not a
// number) counts as the design's.
Rectangle place_controle(Controle c, double twips_par_pixel);

} // namespace dalmor
