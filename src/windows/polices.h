#pragma once
// The labels' and the list's faces on Windows: the design face where the
// system has it, else the nearest one it has.

#include "state/controles.h"

#include <windows.h>

namespace dalmor::windows {

// A control without a face of its own takes the window's.
inline constexpr Police police_par_defaut{"MS Sans Serif", 8.25, false, false};

// The font for a face at a screen density (dots per inch). Points are not
// rescaled: a denser screen gets more pixels for the same size.
HFONT creer_police(const Police& p, int dpi);

} // namespace dalmor::windows
