#pragma once

#include "play_terms.h"

#include <QString>
#include <cstdint>
#include <optional>

// The clock of one game: where it starts, the player's ▲ ▼ steps, its
// seconds and the text it shows.
class GameClock
{
public:
    // "01:30"
    static QString text(int seconds);

    // The start for a verse of `words` tiles at the level: the levels' time,
    // or the player's own once set.
    int startSeconds(play::Level level, int words) const;
    bool setByPlayer() const { return m_setByPlayer; }
    // A start set by the player (or a contest); byPlayer false gives the
    // clock back to the levels. Seconds not above 0 are refused.
    bool setLimit(int16_t seconds, bool byPlayer);
    // ▲ and ▼ from a start: 30 seconds more (at the top of the range the
    // same), or less while more than 30 are left; none when ▼ cannot.
    static int16_t raised(int startSeconds);
    static std::optional<int16_t> lowered(int startSeconds);

    void startFrom(int seconds);
    // One second gone; false, the clock left as it is, when none was left.
    bool tick();

    int16_t Time_Limit = 0;
    int16_t Time_Left = 0;
    QString Label_T = QStringLiteral("1:00");

private:
    bool m_setByPlayer = false; // ▲ ▼ or a contest set the clock: it keeps that time
};
