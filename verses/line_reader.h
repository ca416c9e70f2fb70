#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;

// Raw lines of a text file, without their ends. CR LF, a lone LF and a lone CR
// all end a line; a final line without an end still counts.
struct RawLines
{
    QList<QByteArray> lines;
    bool startsWithBom = false; // the UTF-8 byte-order mark, removed from the first line
};

// Reads at most maxLines lines (all of them when maxLines < 0).
RawLines readRawLines(QIODevice &device, qsizetype maxLines = -1);
