#pragma once

#include <QByteArray>
#include <QList>

class QFile;
class QIODevice;

// No data file of ours comes near this; a bigger one is read only this far.
inline constexpr qint64 MaxDataFileBytes = qint64(128) << 20;

// Opens a data file for reading, but only a regular file: a pipe would block
// the open, and a device such as /dev/zero never ends.
bool openDataFile(QFile &file);

// Raw lines of a text file, without their ends. CR LF, a lone LF and a lone CR
// all end a line; a final line without an end still counts.
struct RawLines
{
    QList<QByteArray> lines;
    bool startsWithBom = false; // the UTF-8 byte-order mark, removed from the first line
    bool cut = false; // maxBytes reached: lines holds the whole lines before it
};

// Reads at most maxLines lines (all of them when maxLines < 0) and at most
// maxBytes bytes.
RawLines readRawLines(QIODevice &device, qsizetype maxLines = -1, qint64 maxBytes = MaxDataFileBytes);
