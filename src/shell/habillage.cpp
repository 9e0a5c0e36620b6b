#include "shell/habillage.h"

#include <QBitmap>

namespace dalmor {

QImage peau_opaque(const QImage& peau)
{
    // Unpremultiplied, each pixel has its own colour whatever its coverage;
    // the 32-bit RGB format then drops the alpha.
    QImage opaque = peau.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32);
    opaque.setDevicePixelRatio(peau.devicePixelRatio());
    return opaque;
}

QRegion region_opaque(const QImage& image)
{
    QImage masque = image.convertToFormat(QImage::Format_ARGB32).createAlphaMask(Qt::ThresholdAlphaDither);
    masque.setDevicePixelRatio(1);
    return QRegion(QBitmap::fromImage(masque));
}

} // namespace dalmor
