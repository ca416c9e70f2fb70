#pragma once

#include "game_sound.h"

#include <QHash>
#include <QObject>
#include <QString>

// The game's sounds through the system's own player (PlaySoundW): it plays a
// WAV file by its path, asynchronously, and a new sound stops the one
// playing. Every sound of the program folder is checked once, up front; a
// sound that is missing or not a WAV file gives the desktop's alert instead.
class Sound : public QObject, public GameSound
{
    Q_OBJECT

public:
    // The literals of every sound the game plays, as the game names them.
    static const QStringList Literals;

    explicit Sound(const QString &programFolder, QObject *parent = nullptr);
    ~Sound() override;

    void play(const QString &literal) override;

    void setMuted(bool muted) override;
    bool isMuted() const override { return m_muted; }

    // The file that was started last and not stopped since, for tests.
    QString current() const { return m_current; }
    // The file a literal plays; empty when it is missing or not a WAV file.
    QString file(const QString &literal) const { return m_files.value(literal); }

private:
    QString load(const QString &literal);
    void stop();

    QString m_programFolder;
    QHash<QString, QString> m_files;
    QString m_current;
    bool m_muted = false;
};
