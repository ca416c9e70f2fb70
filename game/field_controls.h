#pragma once

#include <QObject>

struct AppState;
class GameRules;
namespace Ui { class FrmMain; }

// The controls beside the field: the clock, the speed and level lists, and
// the name of the one playing.
class FieldControls : public QObject
{
    Q_OBJECT

public:
    FieldControls(Ui::FrmMain &ui, const AppState &app, QObject *parent);

    // The clock's text in its face fitted to the label; after the design fonts are set.
    void fitClockText();
    void render(const GameRules &rules);
    void renderPlayer();

private:
    Ui::FrmMain &m_ui;
    const AppState &m_app;
};
