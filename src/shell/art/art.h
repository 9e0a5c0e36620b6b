#pragma once
// The machine's artwork, painted by code from the same geometry tables the
// interface uses, at any device pixel ratio.

#include "state/controles.h"

#include <QImage>

namespace dalmor {

// The 800 x 600 skin (logical pixels), transparent outside the outline.
QImage peindre_peau(qreal dpr = 1.0);
// The picture of a control, at its picture size of the control table
// (image_largeur x image_hauteur logical pixels). Null for controls without one.
QImage peindre_image(Controle c, qreal dpr = 1.0);
// The 32 x 32 window icon: the magazine's logo mark.
QImage peindre_icone();

} // namespace dalmor
