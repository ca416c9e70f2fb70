#include "program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace program_folder {

// Windows names files in UTF-16, which a QString holds whole: the folder Qt
// names is always the one to open.
QByteArray nativePath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toUtf8();
}

QString openablePath(const QByteArray &nativeFolder)
{
    return QString::fromUtf8(nativeFolder);
}

} // namespace program_folder
