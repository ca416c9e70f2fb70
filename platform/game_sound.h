#pragma once

#include "sound_player.h"

#include <QString>
#include <memory>

// The game's sounds as the game window holds them: played by literal, and
// switched off and on.
class GameSound : public SoundPlayer
{
public:
    // While muted nothing is played, not even the alert; a sound still
    // playing stops.
    virtual void setMuted(bool muted) = 0;
    virtual bool isMuted() const = 0;

    // The sounds of the program folder, through the platform's player.
    static std::unique_ptr<GameSound> make(const QString &programFolder);
};
