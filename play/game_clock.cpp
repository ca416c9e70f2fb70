/*
 * Counts a game's seconds down in 16-bit values and rewrites the label whenever the time left
 * changes. The start comes from the level until setLimit marks the limit as the player's own.
 */
#include "game_clock.h"

#include "layout/checked16.h"
#include "levels.h"

#include <cmath>

namespace {

QString lastTwoDigits(int value)
{
    // Adding 100 keeps the leading zero: 7 becomes 107, then "07".
    return QString::number(value + 100).right(2);
}

} // namespace

QString GameClock::text(int seconds)
{
    const int minutes = static_cast<int>(std::floor(seconds / 60.0));
    return lastTwoDigits(minutes) + u':' + lastTwoDigits(seconds % 60);
}

int GameClock::startSeconds(play::Level level, int words) const
{
    return m_setByPlayer ? Time_Limit : levels::startSeconds(level, words);
}

bool GameClock::setLimit(int16_t seconds, bool byPlayer)
{
    if (seconds <= 0)
        return false;
    Time_Limit = seconds;
    m_setByPlayer = byPlayer;
    return true;
}

int16_t GameClock::raised(int startSeconds)
{
    // Near the 16-bit top the sum does not fit: 32760 stays 32760.
    return checked16::add(startSeconds, 30).value_or(static_cast<int16_t>(startSeconds));
}

std::optional<int16_t> GameClock::lowered(int startSeconds)
{
    // 31 may drop to 1, but 30 would reach 0, which setLimit refuses.
    if (startSeconds <= 30)
        return std::nullopt;
    return static_cast<int16_t>(startSeconds - 30);
}

void GameClock::startFrom(int seconds)
{
    Time_Left = static_cast<int16_t>(seconds);
    Label_T = text(Time_Left);
}

bool GameClock::tick()
{
    if (Time_Left <= 0)
        return false;
    checked16::assign(Time_Left, checked16::sub(Time_Left, 1));
    Label_T = text(Time_Left);
    return true;
}
