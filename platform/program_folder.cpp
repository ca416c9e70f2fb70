#include "program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace program_folder {

QString path()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString filePath(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

QString withTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    const QChar separator = QDir::separator();
    if (folder.endsWith(separator) || folder.endsWith(u'/'))
        return folder;
    return folder + separator;
}

bool isWritable(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestrel-write-test-XXXXXX")));
    return probe.open();
}

QString dataFolder(const QString &programFolder, const QString &userDataFolder, bool programFolderWritable)
{
    if (programFolderWritable && !programFolder.isEmpty())
        return programFolder;
    QDir().mkpath(userDataFolder);
    for (const QString &name : {SelectionFileName, LibraryFileName}) {
        const QString source = filePath(programFolder, name);
        const QString target = QDir(userDataFolder).filePath(name);
        if (!source.isEmpty() && !QFile::exists(target) && QFile::copy(source, target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    return userDataFolder;
}

} // namespace program_folder
