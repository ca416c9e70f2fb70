#pragma once

#include "held_key.h"
#include "play_keys.h"

#include <QObject>

class GameSession;
class QKeyEvent;
namespace Ui { class FrmMain; }

// The player's input to the game window: the play keys, Space held to draw
// the bow and released to shoot, and the clicks on the window's controls,
// each to the session. What opens another window or changes the window
// itself is passed on as a request.
class PlayInput : public QObject
{
    Q_OBJECT

public:
    PlayInput(Ui::FrmMain &ui, GameSession &session, QObject *parent);

    // Whether the key was one of the game's.
    bool keyPressed(QKeyEvent *event);
    bool keyReleased(QKeyEvent *event);
    // The key's release goes elsewhere now.
    void focusLost();

signals:
    void asked(play_keys::Action action);

private:
    void connectClicks(Ui::FrmMain &ui);
    void playKeyPressed(const play_keys::Command &command);
    void spaceReleased();

    GameSession &m_session;
    HeldKey m_space;
    bool m_bowDrawnBySpace = false;
};
