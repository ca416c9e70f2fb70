#include "program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace program_folder {

// Windows names files in UTF-16, which a QString holds whole: the folder Qt
// names is always the one to open.
QByteArray nativePath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toUtf8();
}

QString openablePath(const QByteArray &nativeFolder)
{
    const QString folder = QString::fromUtf8(nativeFolder);
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace program_folder
