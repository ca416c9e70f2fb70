#include "fixed_window.h"

#include "layout/display_scale.h"
#include "platform/window_manager.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

// Where a window stands, apart from its icon: the executable places the
// splash's window before any picture is read.

void placeFixedWindow(QWidget &window, QSize size, const QScreen *screen)
{
    window.setFixedSize(size);
    if (!screen)
        screen = window.screen();
    if (screen)
        window.move(centredIn(screen->availableGeometry(), size, &window));
}

QMargins expectedFrame()
{
    return window_manager::drawsFrames() ? display_scale::AssumedFrame : QMargins();
}

QPoint centredIn(const QRect &area, QSize size, const QWidget *window)
{
    // move() places the frame's corner. In the middle, but moved up or left
    // where the frame (the one the window manager drew, or the one assumed
    // until it has) would leave the area.
    const QWindow *handle = window->windowHandle();
    QMargins frame = handle && window->isVisible() ? handle->frameMargins() : QMargins();
    if (frame.isNull())
        frame = expectedFrame();
    const QSize framed = size.grownBy(frame);
    const QPoint centred = area.center() - QRect(QPoint(), size).center();
    return {std::clamp(centred.x(), area.left(), std::max(area.left(), area.right() + 1 - framed.width())),
            std::clamp(centred.y(), area.top(), std::max(area.top(), area.bottom() + 1 - framed.height()))};
}
