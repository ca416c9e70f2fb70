#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// Reading the two text files: lines end in LF (a CR before it is dropped),
// fields are separated by tabs, lines starting with "#" are comments.
namespace bible::tsv {

struct Line
{
    QByteArrayView bytes;
    qsizetype number; // 1-based
};

struct Lines
{
    QList<Line> lines;          // neither empty nor comments
    qsizetype unfinishedLine = 0; // the last line's number when the file does not end with LF
};

Lines dataLines(QByteArrayView file);

// The line's fields when it has exactly Count of them.
template <qsizetype Count>
std::optional<std::array<QByteArrayView, Count>> fields(QByteArrayView line)
{
    std::array<QByteArrayView, Count> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i + 1 < Count; ++i) {
        const qsizetype tab = line.indexOf('\t', start);
        if (tab < 0)
            return std::nullopt;
        result[i] = line.sliced(start, tab - start);
        start = tab + 1;
    }
    result[Count - 1] = line.sliced(start);
    if (result[Count - 1].contains('\t'))
        return std::nullopt;
    return result;
}

// A decimal number 1 .. 32767 without sign or blanks, else 0.
int positiveNumber(QByteArrayView field);

// Binary junk: a C0 control character or DEL.
bool hasControlBytes(QByteArrayView field);

// nullopt when the bytes are not valid UTF-8 or hold control bytes.
std::optional<QString> text(QByteArrayView field);

} // namespace bible::tsv
