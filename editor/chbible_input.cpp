#include "chbible_input.h"

#include "verses/app_state.h"

CHBible_Input::CHBible_Input(AppState &app, QWidget *mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_app(app), m_mainWindow(mainWindow)
{
    setAttribute(Qt::WA_DeleteOnClose);
}
