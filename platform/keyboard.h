#pragma once

#include <QtGlobal>

// What the window system knows of the keyboard, apart from key events.
namespace keyboard {

// Whether the key with this native scan code is down right now; false where
// the window system cannot tell.
bool isHeld(quint32 nativeScanCode);

} // namespace keyboard
