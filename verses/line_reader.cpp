#include "line_reader.h"
#include "text_codec.h"

#include <QIODevice>

RawLines readRawLines(QIODevice &device, qsizetype maxLines)
{
    RawLines result;
    QByteArray current;
    bool pendingCr = false; // a CR ended the last line; skip an LF right after it
    bool first = true;
    const auto limitReached = [&] { return maxLines >= 0 && result.lines.size() >= maxLines; };
    if (!device.isReadable())
        return result;

    while (!limitReached()) {
        QByteArray chunk = device.read(1 << 16);
        if (chunk.isEmpty())
            break;
        if (first) {
            first = false;
            if (chunk.startsWith(text_codec::Utf8Bom)) {
                result.startsWithBom = true;
                chunk.remove(0, 3);
            }
        }
        qsizetype start = 0;
        for (qsizetype i = 0; i < chunk.size() && !limitReached(); ++i) {
            const char c = chunk[i];
            if (c != '\r' && c != '\n')
                continue;
            if (c == '\n' && pendingCr && i == start && current.isEmpty()) {
                pendingCr = false;
                start = i + 1;
                continue;
            }
            current.append(chunk.constData() + start, i - start);
            result.lines.append(std::move(current));
            current.clear();
            pendingCr = (c == '\r');
            start = i + 1;
        }
        if (start < chunk.size() && !limitReached()) {
            current.append(chunk.constData() + start, chunk.size() - start);
            pendingCr = false;
        }
    }
    if (!current.isEmpty() && !limitReached())
        result.lines.append(current);
    return result;
}
