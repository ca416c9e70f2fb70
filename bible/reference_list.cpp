/*
 * Splits pasted text into items and parses each one, lending the last reference understood to
 * items that name no book. That context runs on across commas, semicolons and line breaks alike.
 * An item that fails is kept with its problem and leaves the context as it was, so the items after
 * it can still be read.
 */
#include "reference_list.h"

#include "bible_index.h"

#include <QRegularExpression>

namespace bible {
namespace {

// "18", "18-20", "18절": a number or range with no book before it.
bool bookless(const QString &item)
{
    static const QRegularExpression re(QStringLiteral(R"(^\d+\s*(?:[:.장편]\s*\d+)?\s*절?(?:\s*[-~–]\s*\d+\s*절?)?$)"));
    return re.match(item).hasMatch();
}

bool hasChapterAndVerse(const QString &item)
{
    static const QRegularExpression re(QStringLiteral(R"(^\d+\s*[:.장편]\s*\d+)"));
    return re.match(item).hasMatch();
}

// A bookless item read in the book (and chapter) of the reference before it.
QString inContext(const QString &item, const Reference &before, const BibleIndex &bible)
{
    const QString book = bible.books().book(before.book).name;
    // After 요 3:16, "4:1" becomes "요한복음 4:1" and "18" becomes "요한복음 3:18". After a whole chapter a
    // number alone is another chapter, and in a book of one chapter parseReference() itself reads
    // it as a verse.
    if (before.firstVerse == 0 || hasChapterAndVerse(item) || bible.chapterCount(before.book) == 1)
        return book + u' ' + item;
    return QStringLiteral("%1 %2:%3").arg(book).arg(before.chapter).arg(item);
}

} // namespace

bool looksLikeReferenceList(QStringView query)
{
    return looksLikeReference(query)
           && std::any_of(query.cbegin(), query.cend(), [](QChar c) { return c == u';' || c == u',' || c == u'\n'; });
}

QList<ListedReference> parseReferenceList(QStringView text, const BibleIndex &bible)
{
    static const QRegularExpression separators(QStringLiteral("[;\\n\\r]"));
    QList<ListedReference> list;
    std::optional<Reference> before;
    // Normalized before splitting, so that full-width commas and semicolons separate items too.
    for (const QString &line : text.toString().normalized(QString::NormalizationForm_KC).split(separators)) {
        for (QString item : line.split(u',')) {
            item = item.simplified();
            if (item.isEmpty())
                continue;
            ParsedReference parsed = before && bookless(item) ? parseReference(inContext(item, *before, bible), bible)
                                                              : parseReference(item, bible);
            if (parsed.reference)
                before = parsed.reference;
            // parsed is moved from here, so before must have taken its copy already.
            list.append({item, std::move(parsed)});
        }
    }
    return list;
}

} // namespace bible
