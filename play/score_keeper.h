#pragma once

#include "play_terms.h"
#include "verses/verse_records.h"

#include <QDate>
#include <QStringList>
#include <cstdint>
#include <optional>

struct AppState;

// The score of one game and what the game leaves in its verse's record: the
// start, the end (completed or out of time) and the level it counts as.
class ScoreKeeper
{
public:
    explicit ScoreKeeper(AppState &app);

    int16_t score() const;
    void resetScore();
    void gain(std::optional<int16_t> points);
    void lose(std::optional<int16_t> points);

    // A game of the verse starts at the level.
    void started(const VerseKey &verse, play::Level level, const QDate &today);
    // The level the current or last game counts as.
    play::Level counted() const { return m_counted; }
    // A 3단계 game in which the verse was looked at counts as 2단계; true when it just did.
    bool countAsInOrder();
    // How the game went, against the verse's best so far at the counted level.
    QStringList endOfGame() const;
    // The game's end in the record; completed, what it says of the review
    // (a 3단계 game), else nothing.
    QStringList completed(int16_t timeLeft, const QDate &today);
    void timedOut(const QDate &today);

    bool recordsKept = true; // false: games leave the verses' records as they are (a contest's)

private:
    AppState &m_app;
    VerseKey m_verse;
    play::Level m_counted = play::Level::Look;
};
