#pragma once

#include "play_terms.h"

#include <QList>
#include <QString>

class RandomSource;

// What sets the three levels of play apart.
namespace levels {

using Level = play::Level;

// "1단계 보고 쏘기", "2단계 차례대로", "3단계 외워서"
QString name(Level level);

// The word the box carries next, of the words not hit yet (in verse order):
// at 1단계 any of them, drawn alike; from 2단계 the next in order half the
// time, else another. -1 when none is left.
int wordToCarry(Level level, QList<int> open, RandomSource &random);

// A word not hit yet: pale at 1단계, as always; from 2단계, where the next one
// must be found among them, a colour that reads well.
play::WordColor notHitYet(Level level);

// 3단계 hides each word until it is hit.
bool hidesWordsUntilHit(Level level);

// The clock's start when the player has not set it: a minute at 1단계; from
// 2단계, where the box must bring each word in its turn, time for every tile,
// in whole ten seconds, never under the minute.
int startSeconds(Level level, int tiles);
inline constexpr int DefaultSeconds = 60;

} // namespace levels
