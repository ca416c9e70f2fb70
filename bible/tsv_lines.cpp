/*
 * Cuts raw bytes into numbered data lines and turns single fields into numbers or text, refusing
 * damaged input instead of repairing it. The lines are views into the caller's bytes, which must
 * outlive them.
 */
#include "tsv_lines.h"

#include <QStringDecoder>
#include <algorithm>

namespace bible::tsv {

Lines dataLines(QByteArrayView file)
{
    Lines result;
    qsizetype number = 0;
    qsizetype start = 0;
    while (start < file.size()) {
        // Blank lines and comments are counted too, so a reported number is the line's place in
        // the file.
        ++number;
        qsizetype end = file.indexOf('\n', start);
        if (end < 0) {
            result.unfinishedLine = number;
            end = file.size();
        }
        QByteArrayView line = file.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty() && !line.startsWith('#'))
            result.lines.append({line, number});
        start = end + 1;
    }
    return result;
}

int positiveNumber(QByteArrayView field)
{
    // At most five digits keep value within 99999, so it cannot overflow before the range check.
    if (field.isEmpty() || field.size() > 5)
        return 0;
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value <= 32767 ? value : 0;
}

bool hasControlBytes(QByteArrayView field)
{
    // Where char is signed, the bytes of multi-byte UTF-8 are negative; c >= 0 keeps them from
    // passing as control characters.
    return std::any_of(field.begin(), field.end(), [](char c) { return (c >= 0 && c < 0x20) || c == 0x7F; });
}

std::optional<QString> text(QByteArrayView field)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result is turned into a QString, so that must happen before
    // hasError() is asked.
    QString decoded = decoder.decode(field);
    if (decoder.hasError() || hasControlBytes(field))
        return std::nullopt;
    return decoded;
}

} // namespace bible::tsv
