#include "bible_index.h"

#include "bible_checksums.h"
#include "tsv_lines.h"
#include "verses/line_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <future>

namespace bible {
namespace {

// Far above the real text's 4.7 MB; anything bigger is not our file.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

QString missing(const QString &fileName)
{
    return QStringLiteral("성경 본문 파일이 없습니다: %1").arg(fileName);
}

QString damaged(const QString &fileName, qsizetype line = 0)
{
    return line > 0 ? QStringLiteral("성경 본문 파일이 손상되었습니다: %1 %2번째 줄").arg(fileName).arg(line)
                    : QStringLiteral("성경 본문 파일이 손상되었습니다: %1").arg(fileName);
}

// The verse that may follow previous: the next verse, the first of the next
// chapter, or the first of the next book.
bool follows(const BibleIndex::Verse &previous, int book, int chapter, int verse)
{
    if (book == previous.book)
        return chapter == previous.chapter ? verse == previous.verse + 1 : chapter == previous.chapter + 1 && verse == 1;
    return book == previous.book + 1 && chapter == 1 && verse == 1;
}

} // namespace

struct BibleParser
{
    static Loaded parse(QByteArrayView booksFile, QByteArrayView textFile)
    {
        qsizetype badLine = 0;
        std::optional<BookTable> books = BookTable::parse(booksFile, badLine);
        if (!books)
            return {nullptr, damaged(BooksFileName, badLine)};

        auto bible = std::make_shared<BibleIndex>();
        bible->m_books = std::move(*books);
        const tsv::Lines lines = tsv::dataLines(textFile);
        if (lines.lines.isEmpty())
            return {nullptr, damaged(TextFileName)};

        // UTF-8 never takes fewer bytes than UTF-16 units: the file's size is room enough.
        QString &all = bible->m_allText;
        all.resize(textFile.size() + lines.lines.size());
        QChar *end = all.data();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        bible->m_verses.reserve(lines.lines.size());
        for (const tsv::Line &line : lines.lines) {
            const auto fields = tsv::fields<4>(line.bytes);
            if (!fields || tsv::hasControlBytes((*fields)[3]))
                return {nullptr, damaged(TextFileName, line.number)};
            const auto &[bookField, chapterField, verseField, textField] = *fields;
            const int book = tsv::positiveNumber(bookField) - 1;
            const int chapter = tsv::positiveNumber(chapterField);
            const int verse = tsv::positiveNumber(verseField);
            const bool inOrder = bible->m_verses.isEmpty() ? book == 0 && chapter == 1 && verse == 1
                                                           : follows(bible->m_verses.constLast(), book, chapter, verse);
            if (!inOrder || book >= bible->m_books.size())
                return {nullptr, damaged(TextFileName, line.number)};

            const qsizetype offset = end - all.constData();
            end = decoder.appendToBuffer(end, textField);
            if (decoder.hasError())
                return {nullptr, damaged(TextFileName, line.number)};
            const qsizetype length = end - all.constData() - offset;
            *end++ = u'\n';

            if (book >= bible->m_chapterStarts.size())
                bible->m_chapterStarts.append(QList<qint32>());
            if (chapter > bible->m_chapterStarts[book].size())
                bible->m_chapterStarts[book].append(static_cast<qint32>(bible->m_verses.size()));
            bible->m_verses.append({static_cast<qint32>(offset), static_cast<qint32>(length), static_cast<qint16>(book),
                                    static_cast<qint16>(chapter), static_cast<qint16>(verse)});
        }
        if (lines.unfinishedLine)
            return {nullptr, damaged(TextFileName, lines.unfinishedLine)};
        if (bible->m_chapterStarts.size() != bible->m_books.size())
            return {nullptr, damaged(TextFileName, lines.lines.constLast().number)}; // the last books are missing
        // Each book's list ends with the first verse after it.
        for (qsizetype b = 0; b < bible->m_chapterStarts.size(); ++b)
            bible->m_chapterStarts[b].append(b + 1 < bible->m_chapterStarts.size() ? bible->m_chapterStarts[b + 1].first()
                                                                                  : static_cast<qint32>(bible->m_verses.size()));
        all.truncate(end - all.constData());
        all.squeeze();
        for (const QChar c : std::as_const(all))
            ++bible->m_occurrences[c.unicode()];
        bible->m_verses.squeeze();
        return {bible, {}};
    }
};

QStringView BibleIndex::text(qsizetype index) const
{
    const Verse &v = m_verses.at(index);
    return QStringView(m_allText).sliced(v.offset, v.length);
}

int BibleIndex::chapterCount(int book) const
{
    return book >= 0 && book < m_chapterStarts.size() ? static_cast<int>(m_chapterStarts[book].size() - 1) : 0;
}

int BibleIndex::verseCount(int book, int chapter) const
{
    if (chapter < 1 || chapter > chapterCount(book))
        return 0;
    const QList<qint32> &starts = m_chapterStarts[book];
    return starts[chapter] - starts[chapter - 1];
}

qsizetype BibleIndex::indexOf(int book, int chapter, int verse) const
{
    if (verse < 1 || verse > verseCount(book, chapter))
        return -1;
    return m_chapterStarts[book][chapter - 1] + verse - 1;
}

qsizetype BibleIndex::verseAt(qsizetype position) const
{
    const auto after = std::upper_bound(m_verses.cbegin(), m_verses.cend(), position,
                                        [](qsizetype p, const Verse &v) { return p < v.offset; });
    return std::max<qsizetype>(after - m_verses.cbegin() - 1, 0);
}

Loaded parseBible(QByteArrayView booksFile, QByteArrayView textFile)
{
    return BibleParser::parse(booksFile, textFile);
}

namespace {

// A whole file, mapped into memory when it can be, read otherwise.
struct FileBytes
{
    std::unique_ptr<QFile> file;
    QByteArray read;
    QByteArrayView bytes;
    QString problem;
};

FileBytes openFile(const QString &folder, const QString &fileName)
{
    FileBytes f;
    f.file = std::make_unique<QFile>(QDir(folder).filePath(fileName));
    if (!f.file->exists()) {
        f.problem = missing(fileName);
        return f;
    }
    if (!openDataFile(*f.file) || f.file->size() > MaxFileSize) {
        f.problem = damaged(fileName);
        return f;
    }
    const qint64 size = f.file->size();
    if (const uchar *mapped = size > 0 ? f.file->map(0, size) : nullptr) {
        f.bytes = QByteArrayView(mapped, size);
    } else {
        f.read = f.file->readAll();
        f.bytes = f.read;
        if (f.read.size() != size)
            f.problem = damaged(fileName);
    }
    return f;
}

QByteArray sha256(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace

Loaded loadBible(const QString &folder)
{
    const FileBytes books = openFile(folder, BooksFileName);
    if (!books.problem.isEmpty())
        return {nullptr, books.problem};
    const FileBytes text = openFile(folder, TextFileName);
    if (!text.problem.isEmpty())
        return {nullptr, text.problem};

    // The checksum of the big file takes as long as reading it: both at once.
    std::future<QByteArray> textSum = std::async([&] { return sha256(text.bytes); });
    Loaded loaded = parseBible(books.bytes, text.bytes);
    const bool textShipped = textSum.get() == shipped::TextSha256;
    if (!loaded.bible)
        return loaded;
    if (sha256(books.bytes) != shipped::BooksSha256)
        return {nullptr, damaged(BooksFileName)};
    if (!textShipped)
        return {nullptr, damaged(TextFileName)};
    return loaded;
}

} // namespace bible
