/*
 * Runs the rules in real time and lets them decide which timers go on. Each timeout runs a handler
 * through GameSession::run, whose handled signal leads to follow, where the timers are matched to
 * the flags of the rules. Handlers started elsewhere through the session take the same way back.
 */
#include "ticker.h"

#include "game_session.h"

#include <tuple>

// The timers are the parent's children, findable by name as every control of the window.
Ticker::Ticker(GameSession &session, QObject *parent)
    : QObject(parent), m_session(session), Timer1(new QTimer(parent)), Timer2(new QTimer(parent)),
      Timer3(new QTimer(parent)), m_noticeTimer(new QTimer(parent))
{
    for (auto [timer, name, ms, handler] : {std::tuple{Timer1, "Timer1", 1000, &GameRules::Timer1_Timer},
                                            {Timer2, "Timer2", 50, &GameRules::Timer2_Timer},
                                            {Timer3, "Timer3", 50, &GameRules::Timer3_Timer}}) {
        timer->setObjectName(QLatin1String(name));
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(ms);
        connect(timer, &QTimer::timeout, this, [this, handler] { m_session.run(handler); });
    }
    m_noticeTimer->setObjectName(QStringLiteral("NoticeTimer"));
    m_noticeTimer->setSingleShot(true);
    connect(m_noticeTimer, &QTimer::timeout, this, [this] { m_session.run(&GameRules::dismissNotice); });
    connect(&session, &GameSession::handled, this, &Ticker::follow);
}

void Ticker::follow()
{
    const GameRules &r = m_session.rules();
    for (auto [timer, enabled] : {std::pair{Timer1, r.Timer1_Enabled}, {Timer2, r.Timer2_Enabled}, {Timer3, r.Timer3_Enabled}}) {
        // Starting an active QTimer begins its interval anew. As follow runs after every handler,
        // the 50 ms ticks would otherwise keep the 1000 ms timer from ever running out.
        if (enabled && !timer->isActive())
            timer->start();
        else if (!enabled && timer->isActive())
            timer->stop();
    }
    // A notice stays until the rules take it down; this does so after its time.
    if (!r.notice) {
        m_noticeTimer->stop();
    } else if (r.notice->serial != m_timedNotice) {
        // The serial tells a new notice from the one already timed, so later handlers do not
        // prolong it; a new one replaces the time still left.
        m_timedNotice = r.notice->serial;
        m_noticeTimer->start(r.notice->seconds * 1000);
    }
}
