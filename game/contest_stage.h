#pragma once

#include "play/contest_rules.h"
#include "contest_setup.h"

#include <QObject>
#include <optional>

struct AppState;
class ContestBanner;
class ContestBoard;
class ContestTurnSign;
class GameSession;
class QWidget;
class SoundPlayer;

// A team contest on the game window: the set-up, then for each turn a banner
// in the team's colour while the team plays one game, and a board of the
// scores between turns and at the end. The host's keys on the board: Enter
// (or a click) starts the next turn, S skips it, A gives the turn just played
// again (once, asking first when it takes points away), Esc ends the contest;
// X ends it during a game too. Contest games
// leave the verses' records alone; the player's level and clock come back
// when the contest is over.
class ContestStage : public QObject
{
    Q_OBJECT

public:
    ContestStage(QWidget &window, GameSession &session, AppState &app, SoundPlayer &sound);
    ~ContestStage() override;

    bool running() const { return m_contest.has_value(); }
    // Opens the set-up; a contest starts when it is accepted.
    void setUp();
    // Starts a contest as the set-up would.
    void begin(const ContestSetup::Choice &choice);
    const ContestRules *contest() const { return m_contest ? &*m_contest : nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void next();
    void startTurn();
    void skip();
    void again();
    void askToEnd();
    void end();
    void afterHandler();
    QString lastTurnNews(const QString &howTheTurnEnded = {}) const;
    void showBoard(const QString &news = {});
    void close();
    QString roundText() const;

    QWidget &m_window;
    GameSession &m_session;
    AppState &m_app;
    SoundPlayer &m_sound;
    ContestBoard *m_board;
    ContestBanner *m_banner;
    ContestTurnSign *m_turnSign;
    std::optional<ContestRules> m_contest;
    ContestSetup::Choice m_choice;
    int m_savedLevel = 1;
    int m_savedSeconds = 60;
    bool m_savedClockSetByPlayer = false;
    bool m_asking = false;
};
