#pragma once

#include "game_rules.h"

#include <QObject>
#include <QString>
#include <functional>

struct AppState;

// One game as every way of playing drives it: a handler of the rules runs
// through the session, which then writes the records when they changed and
// says so. It also keeps what holds between games: the level kept for each
// player, the player playing, and whether a contest runs.
class GameSession : public QObject
{
    Q_OBJECT

public:
    // A session on its own app state, as a phone's game on the PC, keeps
    // nothing: neither the level in the settings nor the verses' records.
    enum class Keeps { LevelAndRecords, Nothing };

    GameSession(AppState &app, const CaptionMeasurer &measurer, RandomSource &random, SoundPlayer &sound,
                QObject *parent = nullptr, Keeps keeps = Keeps::LevelAndRecords);

    const GameRules &rules() const { return m_rules; }
    // The score of the game running or last played.
    int score() const;

    // Runs a handler of the rules; afterwards `handled`, and first
    // `recordsChanged` when the handler changed the records.
    void run(const std::function<void(GameRules &)> &handler);
    void run(void (GameRules::*handler)()) { run([handler](GameRules &rules) { (rules.*handler)(); }); }

    // The level, outside a running game, kept for the player playing.
    void chooseLevel(GameRules::Level level);
    void nextLevel();
    // The player's records, level and name in place of the one playing; what
    // the user must be told, when anything. Refused during a game.
    QString usePlayer(int id);
    // Records put in place from outside (a back-up restored): already on disk.
    void recordsReplaced();

    // A contest's games leave the verses' records as they are.
    void setContestRunning(bool running);
    // The class's room over the window: open, and whether a round of its phones runs.
    enum class ClassRoom { Closed, Open, RoundRunning };
    void setClassRoom(ClassRoom state) { m_classRoom = state; }
    ClassRoom classRoom() const { return m_classRoom; }
    // Neither a game, a contest nor the class's room is running.
    bool betweenGames() const;
    // Full screen may be left unless a panel is open over the field.
    bool mayLeaveFullScreen() const { return !m_rules.panelOpen(); }
    // What to ask before the program ends; empty when it ends at once.
    QString questionBeforeQuitting() const;

signals:
    void recordsChanged();
    // After every handler.
    void handled();

private:
    void saveRecords();
    void saveLevel();

    AppState &m_app;
    GameRules m_rules;
    int m_savedRecordChanges = 0;
    bool m_contestRunning = false;
    Keeps m_keeps;
    ClassRoom m_classRoom = ClassRoom::Closed;
};
