// libFuzzer target for the code page 949 decoder and the readers of both data
// files. Whatever a reader makes of the bytes, writing it out and reading it
// again must give the same thing.
#include "verses/library_file.h"
#include "verses/selection_file.h"
#include "verses/text_codec.h"
#include "verses/verse_table.h"

#include <QBuffer>
#include <cstdlib>

namespace {

void openOn(QBuffer &buffer, const QByteArray &bytes)
{
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
}

VerseTable readSelection(const QByteArray &bytes)
{
    QBuffer buffer;
    openOn(buffer, bytes);
    VerseTable table;
    Load_Data_All(table, buffer);
    return table;
}

LibraryItems readLibraryFrom(const QByteArray &bytes)
{
    QBuffer buffer;
    openOn(buffer, bytes);
    return readLibrary(buffer).value_or(LibraryItems{});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Straight on the fuzzer's buffer, so a read past its end is caught.
    const QByteArrayView view(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString decoded = text_codec::decodeCp949(view).text;
    if (decoded.size() > view.size())
        std::abort();
    text_codec::decodeUtf8(view);

    const QByteArray bytes = view.toByteArray();
    const VerseTable table = readSelection(bytes);
    if (readSelection(selectionFileBytes(table)) != table)
        std::abort();
    const LibraryItems items = readLibraryFrom(bytes);
    if (readLibraryFrom(libraryFileBytes(items)) != items)
        std::abort();
    return 0;
}
