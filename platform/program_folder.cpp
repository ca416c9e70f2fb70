#include "program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace program_folder {

QString path()
{
    const QString named = QCoreApplication::applicationDirPath();
    if (!named.isEmpty())
        return QDir::toNativeSeparators(named);
    static const QString reached = openablePath(nativePath());
    return reached;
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

bool holdsDataFiles(const QString &folder)
{
    return isWritable(folder) && !QFileInfo::exists(filePath(folder, InstalledMarkerName));
}

DataFolder dataFolder(const QString &programFolder, const QString &userDataFolder, bool programFolderHoldsData)
{
    if (programFolderHoldsData && !programFolder.isEmpty())
        return {programFolder, {}};
    const bool made = !QDir(userDataFolder).exists() && QDir().mkpath(userDataFolder);
    for (const QString &name : {SelectionFileName, LibraryFileName}) {
        const QString source = filePath(programFolder, name);
        const QString target = QDir(userDataFolder).filePath(name);
        if (!source.isEmpty() && !QFile::exists(target) && QFile::copy(source, target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    DataFolder chosen{userDataFolder, {}};
    const QString shownFolder = QDir::toNativeSeparators(userDataFolder);
    if (!userDataFolder.isEmpty() && !isWritable(userDataFolder))
        chosen.notice = QStringLiteral("구절 폴더에 쓸 수 없어서 바꾼 구절과 기록은 저장되지 않습니다: %1").arg(shownFolder);
    else if (programFolder.isEmpty() && made)
        chosen.notice = QStringLiteral("프로그램 폴더를 읽을 수 없어서 구절을 다음 폴더에 보관합니다: %1").arg(shownFolder);
    return chosen;
}

DataFolder dataFolder(const QString &userDataFolder)
{
    // The data files stay in the program folder only under a name the user can be shown.
    const QString named = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    return dataFolder(path(), userDataFolder, holdsDataFiles(named));
}

} // namespace program_folder

QString program_folder::cacheFolder(const DataFolder &data, const QString &userCacheFolder)
{
    return !data.path.isEmpty() && data.path == path() ? filePath(data.path, QStringLiteral("cache")) : userCacheFolder;
}
