/*
 * Finds the book, chapter and verses in one typed query and checks them against the Bible's own
 * counts. parseReference() goes through the digits from the left, taking each as a possible start
 * of the chapter: the text before it must be a known book and the rest must fit one of the
 * patterns. Readings pass through checked(), so a Reference handed back names a chapter and verses
 * that exist. Some failures are only remembered while later digits are tried, and are reported
 * when none of those gives an answer.
 */
#include "reference_parser.h"

#include "bible_index.h"

#include <QRegularExpression>
#include <algorithm>

namespace bible {
namespace {

// Made on first use, so a program that never looks anything up never builds them.
const QRegularExpression &chapterAndVerses()
{
    // "3:16", "3.16", "3 16", "3장 16절", "3:5-6", "3장 5-6절", "3:5절~6절"
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d+)\s*(?:[:.장편]|\s)\s*(\d+)\s*절?(?:\s*[-~–]\s*(\d+)\s*절?)?$)"));
    return re;
}

const QRegularExpression &chapterOnly()
{
    // "23", "23장", "23편"
    static const QRegularExpression re(QStringLiteral(R"(^(\d+)\s*[장편]?$)"));
    return re;
}

const QRegularExpression &versesOnly()
{
    // "25", "25절", "3-4": verses of a book of one chapter.
    static const QRegularExpression re(QStringLiteral(R"(^(\d+)\s*절?(?:\s*[-~–]\s*(\d+)\s*절?)?$)"));
    return re;
}

const QRegularExpression &acrossChapters()
{
    // "3:16-4:2", "3-4": a range that leaves its chapter.
    static const QRegularExpression re(QStringLiteral(
        R"(^\d+\s*(?:[:.장편]\s*\d+\s*절?\s*[-~–]\s*\d+\s*[:.장편]\s*\d+\s*절?|[장편]?\s*[-~–]\s*\d+\s*[장편]?)$)"));
    return re;
}

// 은 after a final consonant, 는 after a vowel.
QString withTopic(const QString &word)
{
    // Hangul syllables stand in blocks of 28 from U+AC00, the first of each block having no final
    // consonant. 음 is 6988 places in, and 6988 % 28 is 16, so 요한복음 takes 은.
    const char16_t last = word.isEmpty() ? u'\0' : word.back().unicode();
    const bool finalConsonant = last >= 0xAC00 && last <= 0xD7A3 && (last - 0xAC00) % 28 != 0;
    return word + (finalConsonant ? QStringLiteral("은") : QStringLiteral("는"));
}

// "(요 3:16)" and "[요 3:16]" as "요 3:16".
QString withoutBrackets(QString text)
{
    static const QString opening = QStringLiteral("([{<"), closing = QStringLiteral(")]}>");
    // Each end is stripped on its own, without looking for pairs, so "요 3:16)" is read as well.
    while (!text.isEmpty() && opening.contains(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && closing.contains(text.back()))
        text.chop(1);
    return text.trimmed();
}

// Letters, digits, blanks and dots: "1 Sam." and "요한1서" are, "시 23:" is not.
bool couldBeBookName(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber() || c.isSpace() || c == u'.'; });
}

// A number as typed; 0 when it is too big to be any chapter or verse.
int number(const QString &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    // A 0 fails the range check in checked(), so "요 99999:1" is answered with the number of
    // chapters the book has.
    return ok && value <= 32767 ? value : 0;
}

// "요한삼서 1:1", "잠언 3:5-6"
QString written(const BibleIndex &bible, const Reference &r)
{
    QString text = QStringLiteral("%1 %2:%3").arg(bible.books().book(r.book).name).arg(r.chapter).arg(r.firstVerse);
    if (r.lastVerse != r.firstVerse)
        text += u'-' + QString::number(r.lastVerse);
    return text;
}

ParsedReference problem(const QString &text)
{
    return {std::nullopt, text};
}

// The chapter is checked first, so verses are counted only for a chapter that exists.
ParsedReference checked(const BibleIndex &bible, const Reference &r, bool withVerses)
{
    const QString &name = bible.books().book(r.book).name;
    const int chapters = bible.chapterCount(r.book);
    if (r.chapter < 1 || r.chapter > chapters)
        return problem(QStringLiteral("%1 %2장까지 있습니다").arg(withTopic(name)).arg(chapters));
    // A whole chapter has firstVerse 0, which the verse check below would refuse.
    if (!withVerses)
        return {r, {}};
    const int verses = bible.verseCount(r.book, r.chapter);
    for (const int verse : {r.firstVerse, r.lastVerse})
        if (verse < 1 || verse > verses)
            return problem(QStringLiteral("%1 %2장은 %3절까지 있습니다").arg(name).arg(r.chapter).arg(verses));
    // Both ends are known to exist by now, so only their order is left to check.
    if (r.lastVerse < r.firstVerse)
        return problem(QStringLiteral("범위의 끝이 시작보다 앞섭니다: %1-%2절").arg(r.firstVerse).arg(r.lastVerse));
    return {r, {}};
}

} // namespace

bool looksLikeReference(QStringView query)
{
    for (const QChar c : query)
        if (c.isDigit())
            return true;
    return false;
}

ParsedReference parseReference(QStringView query, const BibleIndex &bible)
{
    // Full-width digits, colons and brackets become plain ones.
    const QString q = withoutBrackets(query.toString().normalized(QString::NormalizationForm_KC).simplified());
    std::optional<BookMatch> firstMiss;
    QString firstMissName;
    std::optional<ParsedReference> noSuchChapter; // the leftmost reading, when its chapter does not exist
    // In "요1 1:9" the first digit leaves the tail "1 1:9", which fits no pattern, so the search
    // moves on to "1:9" with "요1" as the book.
    for (qsizetype p = 0; p < q.size(); ++p) {
        // Normally only the first digit of a run may start the chapter, so 23 is not split. Once
        // the leftmost reading has named a missing chapter, the digits inside a run are tried too.
        const bool runStart = p == 0 || !q[p - 1].isDigit();
        if (!q[p].isDigit() || (!runStart && !noSuchChapter))
            continue;
        const QString tail = q.sliced(p);
        const QRegularExpressionMatch verses = chapterAndVerses().match(tail);
        // Capture 1 is the chapter's number in both patterns, so it can be read below without
        // asking which one matched.
        const QRegularExpressionMatch chapter = verses.hasMatch() ? verses : chapterOnly().match(tail);
        const bool across = !chapter.hasMatch() && acrossChapters().match(tail).hasMatch();
        const QRegularExpressionMatch alone = versesOnly().match(tail);
        if (!chapter.hasMatch() && !across && !alone.hasMatch())
            continue;
        const QString bookPart = q.first(p).trimmed();
        // "1 John 3:16" does not end here: the tail from its first digit fits no pattern and was
        // passed over above.
        if (bookPart.isEmpty())
            return problem(QStringLiteral("책 이름을 함께 입력하세요 (예: 요 3:16)"));
        // Passed over without recording a miss, so "창 1:2:3" gets the message about the form and
        // not one about an unknown book "창 1:".
        if (!couldBeBookName(bookPart))
            continue;
        const BookMatch book = bible.books().find(bookPart);
        if (book.book < 0) {
            // The search goes on, as a longer text before a later digit may be a known book. Only
            // the first miss is kept for the message.
            if (!firstMiss) {
                firstMiss = book;
                firstMissName = bookPart;
            }
            continue;
        }
        Reference r{book.book};
        ParsedReference parsed;
        // Must be tested before across, since "3-4" fits both patterns: verses in a book of one
        // chapter, a range of chapters in any other.
        if (bible.chapterCount(book.book) == 1 && alone.hasMatch()) {
            // A single verse is a range with equal ends: "25" gives 25 to 25.
            r = {book.book, 1, number(alone.captured(1)), number(alone.captured(alone.hasCaptured(2) ? 2 : 1))};
            parsed = checked(bible, r, true);
        } else if (across) {
            return problem(QStringLiteral("범위는 한 장 안에서만 찾을 수 있습니다"));
        } else if (!chapter.hasMatch()) {
            // Only the verse pattern fits, as with "25절", which names no chapter in a book that
            // has several.
            continue;
        } else {
            r.chapter = number(chapter.captured(1));
            if (verses.hasMatch()) {
                r.firstVerse = number(verses.captured(2));
                r.lastVerse = verses.hasCaptured(3) ? number(verses.captured(3)) : r.firstVerse;
            }
            parsed = checked(bible, r, verses.hasMatch());
        }
        // A second reading is taken only if it gives both chapter and verse and they exist. For
        // "요31:1" the digit inside 31 leaves "요3" and "1:1", which pass.
        if (noSuchChapter) {
            if (!parsed.reference || !verses.hasMatch())
                continue;
            parsed.note = QStringLiteral("%1에는 %2장이 없어서 찾은 구절: %3")
                              .arg(bible.books().book(noSuchChapter->reference->book).name)
                              .arg(noSuchChapter->reference->chapter)
                              .arg(written(bible, r));
            return parsed;
        }
        // "요31:1": the book's name may end in a digit, when no blank parts it from the chapter.
        if (r.chapter > bible.chapterCount(r.book) && verses.hasMatch() && !q[p - 1].isSpace()) {
            // The failed check left parsed without a reference, so r is stored in its place: the
            // note needs its book and chapter.
            noSuchChapter = ParsedReference{r, parsed.problem};
            continue;
        }
        // A problem is returned here as well: "요 31:1", with its blank, is answered with the
        // chapter count and no later digit is tried.
        return parsed;
    }
    // The failure that got furthest is reported: a known book without the chapter, then an unclear
    // or unknown book, then a form that fits nothing.
    if (noSuchChapter)
        return problem(noSuchChapter->problem);
    if (!firstMiss)
        return problem(QStringLiteral("찾을 수 없는 형식입니다 (예: 요 3:16, 시 23, 잠 3:5-6)"));
    if (!firstMiss->candidates.isEmpty()) {
        QStringList names = firstMiss->candidates.mid(0, 4);
        if (firstMiss->candidates.size() > 4)
            names.append(QStringLiteral("…"));
        return problem(QStringLiteral("어느 책인지 분명하지 않습니다: %1").arg(names.join(QStringLiteral(", "))));
    }
    return problem(QStringLiteral("없는 책 이름입니다: %1").arg(firstMissName.left(20)));
}

} // namespace bible
