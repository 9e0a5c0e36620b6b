#pragma once
// What the window system offers a shaped window beyond Qt's own calls:
// whether a compositing manager draws the windows, and outlines given in
// device pixels or for the pointer alone.

#include <Qt>
#include <optional>

class QRegion;
class QWindow;

namespace dalmor {

// True when a compositing manager draws the windows: always under Wayland;
// under X11 when the screen's compositing-manager selection has an owner.
bool composition_active();

// The mouse buttons held at this moment, as the window system has them (the
// toolkit learns of a release only when it reads its queue). Nothing where
// the window system cannot tell.
std::optional<Qt::MouseButtons> boutons_tenus();

// True when the window system's interactive move of a window ends with the
// release of whichever button started it (Wayland); an X11 window manager's
// ends with the left button's.
bool deplacement_tout_bouton();

// Asks the window system to send a held key as presses alone, with one
// release when the key comes up (X11's detectable auto-repeat): the key's own
// down and up state then reaches the window whatever the timing of its
// events, where X otherwise sends a release before each repeat. True when
// the window system does so (Wayland's repeats are the toolkit's own, sent
// without a release: true as well); false where it cannot tell.
bool repetition_sans_relache();

// Makes `region` (logical pixels) the only part of the window that takes the
// pointer, leaving what is drawn unclipped. False where the window system
// cannot do that, or the window has no native window yet.
bool forme_saisie(QWindow* fenetre, const QRegion& region);

// Clips what the window shows to `region`, given in device pixels: at a
// scale above 1 it follows the outline more finely than a mask in logical
// pixels. X11 only (false elsewhere).
bool forme_visible_appareil(QWindow* fenetre, const QRegion& region);

} // namespace dalmor
