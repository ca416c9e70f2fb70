#include "sound.h"

#include "program_folder.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

const QStringList Sound::Literals = {
    QStringLiteral("\\start.wav"),   QStringLiteral("\\box.wav"),     QStringLiteral("\\right.wav"),
    QStringLiteral("\\whik.wav"),    QStringLiteral("\\timer.wav"),   QStringLiteral("\\clock2.wav"),
    QStringLiteral("\\timeout.wav"), QStringLiteral("\\applous.WAV"),
};

Sound::Sound(const QString &programFolder, QObject *parent) : QObject(parent), m_programFolder(programFolder) {}

QSoundEffect *Sound::effect(const QString &literal)
{
    if (const auto found = m_effects.constFind(literal); found != m_effects.constEnd())
        return *found;
    // The literal starts with a backslash; on this side it is a file name.
    QString name = literal;
    while (name.startsWith(u'\\') || name.startsWith(u'/'))
        name.remove(0, 1);
    const QString path = program_folder::filePath(m_programFolder, name);
    QSoundEffect *effect = nullptr;
    if (QFileInfo(path).isFile()) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(path));
    }
    m_effects.insert(literal, effect);
    return effect;
}

void Sound::setMuted(bool muted)
{
    m_muted = muted;
    if (muted && m_current) {
        m_current->stop();
        m_current = nullptr;
    }
}

void Sound::play(const QString &literal)
{
    if (m_current)
        m_current->stop();
    m_current = nullptr;
    if (m_muted)
        return; // nothing loaded for it either
    QSoundEffect *next = effect(literal);
    // A sound still loading plays once it is loaded.
    if (!next || next->status() == QSoundEffect::Error) {
        QApplication::beep();
        return;
    }
    next->play();
    m_current = next;
}
