#include "keyboard.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace keyboard {

bool isHeld(quint32 nativeScanCode)
{
#if QT_CONFIG(xcb)
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || nativeScanCode == 0 || nativeScanCode > 255)
        return false;
    xcb_connection_t *connection = x11->connection();
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    return keymap && (keymap->keys[nativeScanCode / 8] & (1u << (nativeScanCode % 8)));
#else
    Q_UNUSED(nativeScanCode);
    return false;
#endif
}

} // namespace keyboard
