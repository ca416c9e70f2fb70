#include "sound.h"

#include "program_folder.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <windows.h>
#include <mmsystem.h>

const QStringList Sound::Literals = {
    QStringLiteral("\\start.wav"),   QStringLiteral("\\box.wav"),     QStringLiteral("\\right.wav"),
    QStringLiteral("\\whik.wav"),    QStringLiteral("\\timer.wav"),   QStringLiteral("\\clock2.wav"),
    QStringLiteral("\\timeout.wav"), QStringLiteral("\\applous.WAV"),
};

namespace {

// A RIFF file of WAVE data: what the player takes. The player reads the
// file only when it plays it, so a file it cannot read is found out here.
bool isWaveFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(12);
    return header.size() == 12 && header.startsWith("RIFF") && header.endsWith("WAVE");
}

} // namespace

Sound::Sound(const QString &programFolder, QObject *parent) : QObject(parent), m_programFolder(programFolder)
{
    for (const QString &literal : Literals)
        load(literal);
}

Sound::~Sound()
{
    stop();
}

QString Sound::load(const QString &literal)
{
    QString name = literal;
    while (name.startsWith(u'\\') || name.startsWith(u'/'))
        name.remove(0, 1);
    const QString path = program_folder::filePath(m_programFolder, name);
    const QString file = isWaveFile(path) ? QDir::toNativeSeparators(path) : QString();
    m_files.insert(literal, file);
    return file;
}

void Sound::stop()
{
    if (!m_current.isEmpty())
        PlaySoundW(nullptr, nullptr, 0);
    m_current.clear();
}

void Sound::setMuted(bool muted)
{
    m_muted = muted;
    if (muted)
        stop();
}

void Sound::play(const QString &literal)
{
    const QString next = m_files.contains(literal) ? m_files.value(literal) : load(literal);
    stop();
    if (m_muted)
        return;
    // Without a sound device the player fails; the game goes on with the alert.
    const auto *path = reinterpret_cast<const wchar_t *>(next.utf16());
    if (next.isEmpty() || !PlaySoundW(path, nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT)) {
        QApplication::beep();
        return;
    }
    m_current = next;
}

std::unique_ptr<GameSound> GameSound::make(const QString &programFolder)
{
    return std::make_unique<Sound>(programFolder);
}
