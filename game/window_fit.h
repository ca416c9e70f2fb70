#pragma once

#include "layout/display_scale.h"

#include <QObject>

class QWidget;

// How the game window is shown: at the display's factor in a window, or full
// screen, on the screen it is on; again when that screen changes.
class WindowFit : public QObject
{
    Q_OBJECT

public:
    explicit WindowFit(QWidget &window);

    // Set before the window is first shown, so that its pictures render for
    // that size while the splash is still up.
    void setDisplay(display_scale::Choice choice);
    void show();
    bool isFullScreenShown() const;
    // F11 between full screen and the window the game was started in.
    void toggleFullScreen();

signals:
    // The pictures are to be rendered for the size the window is shown at.
    void picturesToRender();

private:
    // Shows the game again when the screen it is on now calls for another size.
    void fitToScreen();
    // How the choice shows on the screen the game is on.
    display_scale::Shown shownAt(display_scale::Choice choice) const;

    QWidget &m_window;
    display_scale::Choice m_display;
};
