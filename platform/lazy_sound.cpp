#include "lazy_sound.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QtDebug>
#include <utility>

LazySound::~LazySound() = default;

bool LazySound::load()
{
    if (std::exchange(m_tried, true))
        return m_player != nullptr;
    QLibrary library(QDir(m_programFolder).filePath(QLatin1String(LibraryName)));
    // Kept loaded for the rest of the run: the player's code lives there.
    using Maker = GameSound *(*)(const QString &programFolder);
    if (const auto make = reinterpret_cast<Maker>(library.resolve(MakerName)))
        m_player.reset(make(m_programFolder));
    else
        qWarning().noquote() << "kestrel: no sounds:" << library.errorString();
    if (m_player)
        m_player->setMuted(m_muted);
    return m_player != nullptr;
}

void LazySound::play(const QString &literal)
{
    if (m_muted)
        return;
    if (load())
        m_player->play(literal);
    else
        QApplication::beep();
}

void LazySound::setMuted(bool muted)
{
    m_muted = muted;
    if (m_player)
        m_player->setMuted(muted);
}

std::unique_ptr<GameSound> GameSound::make(const QString &programFolder)
{
    return std::make_unique<LazySound>(programFolder);
}
