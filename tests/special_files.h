#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Puts something that is not a regular file at path: "pipe", a named pipe
// nobody writes to (opening it blocks), "endless", a link to /dev/zero (it
// never ends), or "folder". False when this system cannot make it.
inline bool makeSpecialFile(const QString &path, const QString &kind)
{
    if (kind == "folder")
        return QDir().mkdir(path);
#ifdef Q_OS_UNIX
    if (kind == "pipe")
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == "endless")
        return QFile::link(QStringLiteral("/dev/zero"), path);
#endif
    return false;
}
