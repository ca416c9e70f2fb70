#include "library_file.h"
#include "atomic_write.h"
#include "line_reader.h"
#include "text_codec.h"
#include "verse_record.h"

#include <QFile>
#include <algorithm>

namespace {

// A space is byte 0x20 in both encodings, and no other character contains it.
bool isBlank(const QByteArray &line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}

LibraryItem itemFromLine(const QString &line, qint64 n)
{
    const QStringList pieces = verse_record::split(line);
    LibraryItem item;
    item.columns[LibraryItem::Number] = libraryItemNumber(n);
    for (int piece = 1; piece <= 3 && piece < pieces.size(); ++piece)
        item.columns[piece] = pieces[piece]; // book, chapter, verse
    if (!pieces.isEmpty())
        item.columns[LibraryItem::Text] = pieces[0];
    return item;
}

LibraryItems itemsFrom(const RawLines &raw)
{
    const text_codec::LineDecoder decoder(raw.lines, raw.startsWithBom);
    LibraryItems items;
    items.reserve(raw.lines.size());
    qint64 n = 0; // wider than the 16 bits of the file's origin: no entry is dropped
    for (const QByteArray &line : raw.lines) {
        if (isBlank(line))
            continue;
        items.append(itemFromLine(decoder.decode(line), n));
        ++n;
    }
    return items;
}

} // namespace

QString libraryItemNumber(qint64 n)
{
    return QString::number(n + 10000).right(4);
}

std::optional<LibraryItems> readLibrary(QIODevice &file)
{
    if (!file.isReadable())
        return std::nullopt;
    return itemsFrom(readRawLines(file));
}

std::optional<LibraryItems> readLibraryFile(const QString &path, bool *cut)
{
    QFile file(path);
    if (!file.exists())
        return LibraryItems();
    if (!openDataFile(file))
        return std::nullopt;
    const RawLines raw = readRawLines(file);
    if (file.error() != QFileDevice::NoError || (raw.cut && !cut))
        return std::nullopt;
    if (cut)
        *cut = raw.cut;
    return itemsFrom(raw);
}

QByteArray libraryFileBytes(const LibraryItems &items)
{
    QString text;
    for (const LibraryItem &item : items) {
        const auto &c = item.columns;
        verse_record::appendTo(text, {c[LibraryItem::Text], c[LibraryItem::Book], c[LibraryItem::Chapter],
                                      c[LibraryItem::Verse]});
    }
    return text_codec::encodeForFile(text);
}

bool writeLibraryFile(const LibraryItems &items, const QString &path, QString *whyNot)
{
    return writeFileAtomically(path, libraryFileBytes(items), whyNot);
}
