#pragma once

#include "game_sound.h"

#include <memory>

// Qt Multimedia and the sound system behind it (about twenty libraries) are
// loaded with the first sound, not with the program: the sounds are played
// by a library of the program folder, loaded then. Without it, each sound is
// the desktop's alert.
class LazySound : public GameSound
{
public:
    static constexpr const char *LibraryName = "kestrel_sound";
    static constexpr const char *MakerName = "kestrel_make_sound";

    explicit LazySound(QString programFolder) : m_programFolder(std::move(programFolder)) {}
    ~LazySound() override;

    void play(const QString &literal) override;
    void setMuted(bool muted) override;
    bool isMuted() const override { return m_muted; }

    // Whether the library is loaded yet, for tests.
    bool loaded() const { return m_player != nullptr; }

private:
    bool load();

    QString m_programFolder;
    std::unique_ptr<GameSound> m_player;
    bool m_tried = false;
    bool m_muted = false;
};
