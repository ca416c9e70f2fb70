#include "program_folder.h"

#include <QString>
#include <fcntl.h>
#include <unistd.h>

namespace program_folder {

QByteArray nativePath()
{
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = readlink("/proc/self/exe", target.data(), target.size());
    if (length <= 0 || length == target.size())
        return {};
    target.truncate(length);
    const qsizetype slash = target.lastIndexOf('/');
    return slash > 0 ? target.left(slash) : target.left(1);
}

QString openablePath(const QByteArray &nativeFolder)
{
    if (nativeFolder.isEmpty())
        return {};
    // Held open for the life of the process. The process id rather than
    // "self" lets a browser started from here reach the folder too.
    const int folder = open(nativeFolder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return {};
    return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(folder);
}

} // namespace program_folder
