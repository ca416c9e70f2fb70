#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "sound_windows.h"
#else

#include "game/sound_player.h"

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

// The game's sounds through Qt Multimedia. Every sound of the program folder
// is loaded once, up front; playing one stops the one still playing. A sound
// that is missing or cannot be read gives the desktop's alert instead.
class Sound : public QObject, public SoundPlayer
{
    Q_OBJECT

public:
    // The literals of every sound the game plays, as the game names them.
    static const QStringList Literals;

    explicit Sound(const QString &programFolder, QObject *parent = nullptr);

    void play(const QString &literal) override;

    // While muted nothing is played, not even the alert; a sound still
    // playing stops.
    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }

    // The sound that was started last and not stopped since, for tests.
    const QSoundEffect *current() const { return m_current; }
    const QSoundEffect *effect(const QString &literal) const { return m_effects.value(literal); }

private:
    QSoundEffect *load(const QString &literal);

    QString m_programFolder;
    QHash<QString, QSoundEffect *> m_effects;
    QSoundEffect *m_current = nullptr;
    bool m_muted = false;
};

#endif
