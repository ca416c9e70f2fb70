#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Whole files for the tests. A file that cannot be read reads as "<missing>",
// which no fixture holds, so it never passes for an empty file.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// True when the whole of bytes was written.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
