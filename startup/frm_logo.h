#pragma once

#include "layout/display_scale.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

struct AppState;
class FrmMain;

// The splash: the title picture inside a 1-pixel frame, filling the splash's
// window (splash_window). It loads once it is on screen; its first timer
// tick, 100 ms after the window was made, shows the game window, then closes
// the splash's window.
class FrmLogo : public QWidget
{
    Q_OBJECT

public:
    // windowAgeMs: how long ago the window was made, when that was before.
    FrmLogo(AppState &app, QWidget &window, display_scale::Choice display = {}, qint64 windowAgeMs = 0);

    FrmMain *gameWindow() const { return m_gameWindow; }

signals:
    void gameWindowShown(FrmMain *window);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load();
    void Timer1_Timer();
    void loadGameWindow();

    AppState &m_app;
    display_scale::Choice m_display;
    QPixmap m_title;
    QTimer Timer1;
    bool m_loaded = false;
    FrmMain *m_gameWindow = nullptr;
    QString m_recordsNotice; // told over the game window once it shows
};
