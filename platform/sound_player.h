#pragma once

#include <QString>

// Plays a sound named by its literal ("\right.wav"): the program folder's
// path followed by the literal. Playback is asynchronous and one at a time;
// the caller never waits and never learns whether it played.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString &literal) = 0;
};
