#include "fixed_window.h"
#include "pictures.h"

#include <QIcon>
#include <QWidget>

void giveWindowIcon(QWidget &window)
{
#ifdef Q_OS_WIN
    // Every window has the executable's own icon already, drawn at each size
    // Windows asks for.
    Q_UNUSED(window);
#else
    window.setWindowIcon(QIcon(pictures::render(QStringLiteral("icon"), window.devicePixelRatioF())));
#endif
}

void setUpFixedWindow(QWidget &window, QSize size, const QScreen *screen)
{
    placeFixedWindow(window, size, screen);
    giveWindowIcon(window);
}
