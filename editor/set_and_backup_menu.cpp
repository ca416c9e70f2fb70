#include "set_and_backup_menu.h"

#include "lookup_panel.h"
#include "verse_boxes.h"
#include "widgets/ask.h"
#include "widgets/choose_file.h"
#include "verses/app_state.h"
#include "verses/backup_file.h"
#include "verses/players.h"
#include "verses/verse_editing.h"
#include "verses/verse_set_file.h"
#include "verses/verse_table.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString SetFilter = QStringLiteral("구절 모음 (*.%1)").arg(QLatin1String(verse_set_file::Suffix));
const QString BackupFilter = QStringLiteral("Kestrel 백업 (*.%1)").arg(QLatin1String(backup_file::Suffix));

} // namespace

SetAndBackupMenu::SetAndBackupMenu(QToolButton *button, AppState &app, VerseEditing &editing, const Editor &editor)
    : QObject(editor.window), m_app(app), m_editing(editing), m_editor(editor)
{
    auto *menu = new QMenu(button);
    menu->addAction(QStringLiteral("구절 모음 열기…"), this, &SetAndBackupMenu::chooseSetToOpen);
    menu->addAction(QStringLiteral("구절 모음 저장…"), this, &SetAndBackupMenu::chooseSetToSave);
    menu->addSeparator();
    menu->addAction(QStringLiteral("백업 저장…"), this, &SetAndBackupMenu::chooseBackupToSave);
    menu->addAction(QStringLiteral("백업 불러오기…"), this, &SetAndBackupMenu::chooseBackupToRestore);
    button->setMenu(menu);
}

void SetAndBackupMenu::chooseSetToOpen()
{
    if (const QString path = choose_file::inSetsFolder(m_editor.window, choose_file::Open, QStringLiteral("구절 모음 열기"), SetFilter);
        !path.isEmpty())
        openSetFile(path);
}

void SetAndBackupMenu::chooseSetToSave()
{
    const QString path = choose_file::inSetsFolder(m_editor.window, choose_file::Save, QStringLiteral("구절 모음 저장"), SetFilter,
                                    QStringLiteral("구절 모음"));
    if (!path.isEmpty())
        saveSetFile(verse_set_file::withSuffix(path));
}

void SetAndBackupMenu::chooseBackupToSave()
{
    const QString name = QStringLiteral("Kestrel 백업 %1").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    if (const QString path = choose_file::inSetsFolder(m_editor.window, choose_file::Save, QStringLiteral("백업 저장"), BackupFilter, name);
        !path.isEmpty())
        saveBackup(backup_file::withSuffix(path));
}

void SetAndBackupMenu::chooseBackupToRestore()
{
    if (const QString path = choose_file::inSetsFolder(m_editor.window, choose_file::Open, QStringLiteral("백업 불러오기"), BackupFilter);
        !path.isEmpty())
        restoreBackup(path);
}

QStringList SetAndBackupMenu::dataFiles() const
{
    return QStringList{m_app.selectionFilePath, m_app.libraryFilePath} + players::files(m_app);
}

void SetAndBackupMenu::openSetFile(const QString &path)
{
    const verse_set_file::Read read = verse_set_file::read(path);
    if (!read.verses) {
        warning(QStringLiteral("%1: %2").arg(read.problem, QDir::toNativeSeparators(path)), m_editor.window);
        return;
    }
    emit versesOffered(*read.verses, QStringLiteral("구절 모음 '%1'").arg(QFileInfo(path).completeBaseName()));
}

bool SetAndBackupMenu::saveSetFile(const QString &path)
{
    QString reason;
    const QList<verse_record::Fields> &rest = m_app.versesPastTheBoxes;
    if (!verse_set_file::write(m_app.Verse_Table, rest, path, &reason)) {
        warning(QStringLiteral("구절 모음을 저장하지 못했습니다: %1 (%2)").arg(QDir::toNativeSeparators(path), reason),
                m_editor.window);
        return false;
    }
    m_editor.lookup->tell(QStringLiteral("구절 모음을 저장했습니다: %1").arg(QDir::toNativeSeparators(path))
                          + (rest.isEmpty() ? QString()
                                            : QStringLiteral(" (상자의 구절 %1개와 그다음 구절 %2개)")
                                                  .arg(VerseTable::BoxRows)
                                                  .arg(rest.size())));
    return true;
}

bool SetAndBackupMenu::saveBackup(const QString &path)
{
    m_editor.boxes->commit();
    if (const VerseEditing::Result saved = m_editing.saveLibrary(); !saved.ok) {
        emit librarySaveFailed(saved.message);
        return false;
    }
    m_app.recordWriter.wait(); // the records file as the game last saved it
    QString reason;
    const std::optional<QList<backup_file::File>> files = backup_file::collect(dataFiles(), &reason);
    if (!files || !backup_file::save(*files, path, &reason)) {
        warning(QStringLiteral("백업을 저장하지 못했습니다: %1 (%2)").arg(QDir::toNativeSeparators(path), reason),
                m_editor.window);
        return false;
    }
    m_editor.lookup->tell(QStringLiteral("백업을 저장했습니다: %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void SetAndBackupMenu::restoreBackup(const QString &path)
{
    const backup_file::Read read = backup_file::read(path, dataFiles(), &players::isRecordFileName);
    if (!read.files) {
        warning(QStringLiteral("%1: %2").arg(read.problem, QDir::toNativeSeparators(path)), m_editor.window);
        return;
    }
    ask(m_editor.window,
        QStringLiteral("백업 '%1'을 불러오면 상자의 구절, 구절 목록과 기록이 모두 백업의 것으로 바뀝니다.\n"
                       "지금의 파일은 옆에 따로 보관합니다.\n불러올까요?")
            .arg(QFileInfo(path).completeBaseName()),
        QStringLiteral("불러오기"), QStringLiteral("그대로 두기"), [this, files = *read.files] {
        m_app.recordWriter.wait(); // no earlier save may land over the restored records
        QStringList keptAside;
        QString reason;
        const bool restored = backup_file::restore(files, &keptAside, &reason);
        m_editing.reload();
        emit this->restored();
        if (!restored) {
            warning(QStringLiteral("백업을 다 불러오지 못했습니다: %1").arg(reason), m_editor.window);
            return;
        }
        m_editor.lookup->tell(QStringLiteral("백업을 불러왔습니다.") + (keptAside.isEmpty() ? QString()
                                                     : QStringLiteral(" 바뀌기 전의 파일은 이름 끝에 '.before-restore-'가 붙어 있습니다.")));
    });
}
