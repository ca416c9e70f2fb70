#include "fixed_window.h"
#include "pictures.h"
#include "scaled_stage.h"

#include <QIcon>
#include <QScreen>
#include <QWidget>

void setUpFixedWindow(QWidget &window, QSize size, const QScreen *screen)
{
    window.setFixedSize(size);
    window.setWindowIcon(QIcon(pictures::render(QStringLiteral("icon"), window.devicePixelRatioF())));
    if (!screen)
        screen = window.screen();
    if (screen)
        window.move(ScaledStage::centredIn(screen->availableGeometry(), size, &window));
}
