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

QRegion region_touchee(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Index 1, black, is a bitmap's set bit: the pixels the region holds.
    QImage masque(argb.size(), QImage::Format_MonoLSB);
    masque.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    masque.fill(0);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(ligne[x]) > 0)
                masque.setPixel(x, y, 1);
    }
    return QRegion(QBitmap::fromImage(masque));
}

} // namespace dalmor
