/*
 * Runs the open and save dialogs for the verse sets and remembers the chosen file's folder in the
 * settings for the next time.
 */
#include "choose_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace choose_file {

namespace {

const QString SetFolderKey = QStringLiteral("sets/folder");

// Where the last set or back-up was saved or opened; else the documents folder, or home.
QString lastFolder()
{
    const QString last = QSettings().value(SetFolderKey).toString();
    // The remembered folder may be gone, deleted or on a drive since removed, so it is checked at
    // each use.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

QString inSetsFolder(QWidget *parent, How how, const QString &title, const QString &filter, const QString &name)
{
    const QString path = how == Open ? QFileDialog::getOpenFileName(parent, title, lastFolder(), filter)
                                     : QFileDialog::getSaveFileName(parent, title, QDir(lastFolder()).filePath(name), filter);
    // A cancelled dialog gives an empty path and leaves the remembered folder as it was.
    if (!path.isEmpty())
        QSettings().setValue(SetFolderKey, QFileInfo(path).absolutePath());
    return path;
}

} // namespace choose_file
