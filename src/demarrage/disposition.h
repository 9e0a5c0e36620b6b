#pragma once
// Layout of the controls: every control keeps its design pixels on a screen of
// any density.

#include "state/controles.h"

#include "geometry/point.h"

namespace dalmor {

// Where a front-end puts a control's window on a screen with this many twips
// per pixel: its place (state/place.h) relative to its container, the window
// itself or the control it lies in.
Rectangle geometrie_controle(Controle c, double twips_par_pixel);

// How many of a control's pixels lie past its container's right edge, which
// cuts them off: a label keeps its text clear of them. 0 for a control that
// lies on the window or within its container.
int debord_droit(const DefinitionControle& d);

// Font size of label_descriptif, set again by the layout step.
inline constexpr double points_descriptif = 8.0;

} // namespace dalmor
