#include "line_reader.h"
#include "text_codec.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 ChunkSize = 1 << 20;

const char *firstLineEnd(const char *begin, const char *end)
{
    const auto *lf = static_cast<const char *>(std::memchr(begin, '\n', end - begin));
    const char *searchEnd = lf ? lf : end;
    const auto *cr = static_cast<const char *>(std::memchr(begin, '\r', searchEnd - begin));
    return cr ? cr : searchEnd;
}

// Appends with geometric growth: a line of many chunks is copied a bounded
// number of times.
void appendBytes(QByteArray &line, const char *begin, const char *end)
{
    const qsizetype needed = line.size() + (end - begin);
    if (needed > line.capacity())
        line.reserve(std::max(needed, 2 * line.capacity()));
    line.append(begin, end - begin);
}

} // namespace

RawLines readRawLines(QIODevice &device, qsizetype maxLines, qint64 maxBytes)
{
    RawLines result;
    qint64 bytesLeft = maxBytes;
    QByteArray current;
    bool pendingCr = false; // a CR ended the last line; skip an LF right after it
    bool first = true;
    const auto limitReached = [&] { return maxLines >= 0 && result.lines.size() >= maxLines; };
    if (!device.isReadable())
        return result;

    while (!limitReached()) {
        // No bigger than what is left: a small file costs no megabyte buffer.
        const qint64 available = device.bytesAvailable();
        if (available <= 0 && !device.isSequential())
            break;
        if (bytesLeft == 0) {
            char more; // past the bound only when there is more to read
            result.cut = device.peek(&more, 1) == 1;
            break;
        }
        QByteArray chunk = device.read(std::min({available > 0 ? available : ChunkSize, ChunkSize, bytesLeft}));
        if (chunk.isEmpty())
            break;
        bytesLeft -= chunk.size();
        if (first) {
            first = false;
            if (chunk.startsWith(text_codec::Utf8Bom)) {
                result.startsWithBom = true;
                chunk.remove(0, 3);
            }
        }
        const char *const data = chunk.constData();
        const char *const end = data + chunk.size();
        const char *start = data;
        while (start < end && !limitReached()) {
            const char *lineEnd = firstLineEnd(start, end);
            if (lineEnd == end) {
                appendBytes(current, start, end);
                pendingCr = false;
                break;
            }
            if (*lineEnd == '\n' && pendingCr && lineEnd == start && current.isEmpty()) {
                pendingCr = false; // the LF of a CR LF split across chunks
                start = lineEnd + 1;
                continue;
            }
            appendBytes(current, start, lineEnd);
            result.lines.append(std::move(current));
            current = QByteArray();
            pendingCr = (*lineEnd == '\r');
            start = lineEnd + 1;
            if (pendingCr && start < end && *start == '\n') {
                pendingCr = false;
                ++start;
            }
        }
    }
    if (!current.isEmpty() && !limitReached() && !result.cut)
        result.lines.append(current);
    return result;
}
