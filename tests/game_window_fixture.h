#pragma once

#include "game/frm_main.h"
#include "verses/app_state.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

// The visible top-level window of that type, if one is open.
template <typename T>
T *shownWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(window); found && found->isVisible())
            return found;
    return nullptr;
}

// A suite's game window: settings and data files in folders of its own, so
// that the player's own stay untouched, and verse box 0 holding 데살로니가전서 5:16.
class GameWindowFixture
{
protected:
    // Once, before the first window.
    void keepSettingsApart()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("QVD"));
        QCoreApplication::setApplicationName(QStringLiteral("Kestrel"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsFolder.path());
    }

    // A new window over fresh verses, shown; the caller waits for it to be exposed.
    void showGameWindow()
    {
        m_app = AppState{};
        m_app.selectionFilePath = m_dataFolder.filePath(QStringLiteral("Kestrel.QVD"));
        m_app.libraryFilePath = m_dataFolder.filePath(QStringLiteral("Bible.QVD"));
        for (int column = 0; const char *value : {"항상 기뻐하라", "데살로니가전서", "5", "16"})
            m_app.Verse_Table.setCell(0, column++, QString::fromUtf8(value));
        m_window = std::make_unique<FrmMain>(m_app);
        m_window->show();
    }

    QTemporaryDir m_settingsFolder;
    QTemporaryDir m_dataFolder;
    AppState m_app;
    std::unique_ptr<FrmMain> m_window;
};
