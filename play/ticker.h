#pragma once

#include <QObject>
#include <QTimer>

class GameSession;

// Real time for a game: the three timers of the rules and the time a notice
// stays, started and stopped after each handler as the rules say.
class Ticker : public QObject
{
    Q_OBJECT

public:
    // The timers are children of `parent`, found by their names there.
    Ticker(GameSession &session, QObject *parent);

private:
    void follow();

    GameSession &m_session;
    QTimer *Timer1, *Timer2, *Timer3;
    QTimer *m_noticeTimer;
    int m_timedNotice = 0;
};
