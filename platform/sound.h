#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "sound_windows.h"
#else

#include "game_sound.h"

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

// The game's sounds through Qt Multimedia. Each sound is loaded the first time
// it is asked for, and kept: a window that plays nothing keeps neither the
// decoded sounds nor the sound system (a first request plays about 2 ms
// later, once decoded). Playing one stops the one still playing. A sound that
// is missing or cannot be read gives the desktop's alert instead.
class Sound : public QObject, public GameSound
{
    Q_OBJECT

public:
    // The literals of every sound the game plays, as the game names them.
    static const QStringList Literals;

    explicit Sound(const QString &programFolder, QObject *parent = nullptr);

    void play(const QString &literal) override;

    void setMuted(bool muted) override;
    bool isMuted() const override { return m_muted; }

    // The sound that was started last and not stopped since, for tests.
    const QSoundEffect *current() const { return m_current; }
    // The effect that plays a literal, loaded on the first ask; none when the
    // file is missing.
    QSoundEffect *effect(const QString &literal);

private:

    QString m_programFolder;
    QHash<QString, QSoundEffect *> m_effects;
    QSoundEffect *m_current = nullptr;
    bool m_muted = false;
};

#endif
