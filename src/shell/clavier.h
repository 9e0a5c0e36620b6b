#pragma once
// The toolkit's key events as the interface's key handlers take them.

class QKeyEvent;

namespace dalmor {

// Key code (the window system's virtual-key numbering) and shift bits.
int code_touche(const QKeyEvent* e);
int bits_maj(const QKeyEvent* e);

} // namespace dalmor
