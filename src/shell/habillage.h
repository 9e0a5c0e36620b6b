#pragma once
// How the machine's outline meets the desktop. With a compositing manager the
// skin's own alpha draws soft edges and the outline only shapes where the
// pointer reaches the window; without one the outline clips the window, and
// the skin must be opaque up to it.

#include <QImage>
#include <QRegion>

namespace dalmor {

// The skin with every pixel it touches made opaque, keeping its colour: the
// partly covered pixels along its edges would otherwise be drawn darkened,
// as a black fringe, by a window that has no alpha.
QImage peau_opaque(const QImage& peau);

// The pixels of an image (in its own, device, pixels) that are at least half
// opaque: the outline of the skin at the density it was painted at.
QRegion region_opaque(const QImage& image);

// The pixels of an image (in its own, device, pixels) that are not wholly
// transparent: the outline with its soft edge. A window drawn with alpha is
// cut to it, so that where a compositor does not blend alpha (automatic
// compositing) the transparent corners are not shown black.
QRegion region_touchee(const QImage& image);

} // namespace dalmor
