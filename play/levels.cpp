#include "levels.h"

#include "layout/game_toolkit.h"

#include <algorithm>

namespace levels {

QString name(Level level)
{
    switch (level) {
    case Level::Look: return QStringLiteral("1단계 보고 쏘기");
    case Level::InOrder: return QStringLiteral("2단계 차례대로");
    case Level::FromMemory: return QStringLiteral("3단계 외워서");
    }
    return {};
}

int wordToCarry(Level level, QList<int> open, RandomSource &random)
{
    // A uniform draw among the words not hit yet: never a redraw, never a stall.
    if (open.isEmpty())
        return -1;
    if (level == Level::Look)
        return open[random.pick(static_cast<int>(open.size()))];
    const int next = open.takeFirst();
    if (open.isEmpty() || random.pick(2) == 0)
        return next;
    return open[random.pick(static_cast<int>(open.size()))];
}

play::WordColor notHitYet(Level level)
{
    return level == Level::Look ? play::WordColor::PaleGreen : play::WordColor::ToFind;
}

bool hidesWordsUntilHit(Level level)
{
    return level == Level::FromMemory;
}

int startSeconds(Level level, int tiles)
{
    // A perfect 2단계 game takes about 3 s a tile; the rest is room to miss,
    // and 3단계 leaves more to recall each word.
    const int perTile = level == Level::Look ? 0 : level == Level::InOrder ? 5 : 6;
    const int needed = (perTile * tiles + 9) / 10 * 10;
    return std::max(DefaultSeconds, needed);
}

} // namespace levels
