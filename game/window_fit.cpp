#include "window_fit.h"

#include "widgets/fixed_window.h"
#include "widgets/scaled_stage.h"

#include <QScreen>
#include <QWindow>

WindowFit::WindowFit(QWidget &window) : QObject(&window), m_window(window)
{
}

void WindowFit::setDisplay(display_scale::Choice choice)
{
    m_display = choice;
    const display_scale::Shown shown = shownAt(choice);
    ScaledStage::prepare(&m_window, shown.factor, shown.fullScreen);
    emit picturesToRender();
}

void WindowFit::show()
{
    const display_scale::Shown shown = shownAt(m_display);
    ScaledStage::present(&m_window, shown.factor, shown.fullScreen);
    // Dragged to another screen, or that screen's size or scaling changed.
    if (QWindow *window = ScaledStage::shownWindow(&m_window)->windowHandle()) {
        connect(window, &QWindow::screenChanged, this, &WindowFit::fitToScreen,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        connect(window->screen(), &QScreen::geometryChanged, this, &WindowFit::fitToScreen,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
}

void WindowFit::fitToScreen()
{
    const display_scale::Shown now{ScaledStage::factorOf(&m_window), isFullScreenShown()};
    if (shownAt(m_display) != now)
        show();
    else
        emit picturesToRender(); // for the screen's pixel ratio
}

display_scale::Shown WindowFit::shownAt(display_scale::Choice choice) const
{
    const QScreen *screen = ScaledStage::shownWindow(&m_window)->screen();
    if (!screen)
        return display_scale::shownAt(choice, {});
    return display_scale::shownAt(choice, {screen->geometry().size(), screen->availableGeometry().size()},
                                  expectedFrame());
}

bool WindowFit::isFullScreenShown() const
{
    const ScaledStage *stage = ScaledStage::of(&m_window);
    return stage && stage->isFullScreenStage();
}

void WindowFit::toggleFullScreen()
{
    m_display.fullScreen = !isFullScreenShown();
    show();
}
