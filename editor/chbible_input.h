#pragma once

#include <QWidget>

struct AppState;

// The verse editor for one verse box (Edit_Slot). Modeless, with no parent:
// it disables the game window while it is open, and a disabled parent would
// disable it too.
class CHBible_Input : public QWidget
{
    Q_OBJECT

public:
    CHBible_Input(AppState &app, QWidget *mainWindow);

private:
    AppState &m_app;
    QWidget *m_mainWindow;
};
