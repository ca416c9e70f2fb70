/*
 * Turns what is typed into entries ready for display. lookup() picks one of three paths: a list of
 * references, a single reference or a word search, and each returns a LookupAnswer holding entries
 * or a problem. The list test must come first, because a query that passes it also passes the test
 * for a single reference. Both reference paths add their verses through appendNamed() under one
 * cap, while the word path takes its verses and their order from searchWords(). The other
 * functions measure a finished entry or turn stored names back into verse indexes.
 */
#include "bible_lookup.h"

#include "bible_index.h"
#include "reference_list.h"
#include "reference_parser.h"
#include "word_search.h"

#include <QHash>
#include <algorithm>

namespace bible {
namespace {

// first and last are verse indexes, both included. Book and chapter come from first and only the
// verse number from last, so the two must lie in the same chapter.
BibleEntry entry(const BibleIndex &bible, qsizetype first, qsizetype last)
{
    const BibleIndex::Verse &v = bible.verse(first);
    BibleEntry e;
    const Book &book = bible.books().book(v.book);
    e.book = book.name;
    // A book listed without short names falls back to its full name.
    e.shortBook = book.shortNames.value(0, book.name);
    e.chapter = QString::number(v.chapter);
    e.verse = first == last ? QString::number(v.verse)
                            : QString::number(v.verse) + u'-' + QString::number(bible.verse(last).verse);
    QStringList texts;
    for (qsizetype i = first; i <= last; ++i)
        texts.append(bible.text(i).toString());
    e.text = texts.join(u' ');
    // Counted once the other fields are set, because the tile text includes the reference.
    // hasTooManyTiles() then only has to compare the number.
    e.tiles = tile_layout::wordCount(tile_layout::tileText(e.text, tile_layout::verseReference(e.book, e.chapter, e.verse)));
    return e;
}

// A chapter's verses one by one; a verse or a range as one entry.
void appendNamed(LookupAnswer &answer, const BibleIndex &bible, const Reference &r)
{
    answer.named = true;
    // The cap is tested against what the answer already holds, so the items of a list share it:
    // after two chapters of 150 verses a third adds nothing.
    if (r.firstVerse == 0) {
        for (int v = 1; v <= bible.verseCount(r.book, r.chapter) && answer.entries.size() < MaxResults; ++v) {
            const qsizetype i = bible.indexOf(r.book, r.chapter, v);
            answer.entries.append(entry(bible, i, i));
        }
    } else if (answer.entries.size() < MaxResults) {
        // A range takes one place under the cap however many verses it joins.
        answer.entries.append(entry(bible, bible.indexOf(r.book, r.chapter, r.firstVerse),
                                    bible.indexOf(r.book, r.chapter, r.lastVerse)));
    }
    // Assigned rather than added to, since listAnswer() calls this once per item on the same
    // answer.
    answer.found = answer.entries.size();
}

LookupAnswer referenceAnswer(const BibleIndex &bible, const QString &query)
{
    const ParsedReference parsed = parseReference(query, bible);
    if (!parsed.reference)
        return {{}, 0, parsed.problem};
    LookupAnswer answer;
    appendNamed(answer, bible, *parsed.reference);
    answer.note = parsed.note;
    return answer;
}

// The verses of every item in the order listed; the items not understood are
// named in the note.
LookupAnswer listAnswer(const BibleIndex &bible, const QString &query)
{
    LookupAnswer answer;
    QStringList notes, missed;
    for (const ListedReference &listed : parseReferenceList(query, bible)) {
        if (!listed.parsed.reference) {
            // An item without separators can be nearly as long as the whole query, so the note
            // shows only its first 40 characters.
            missed.append(QStringLiteral("%1 (%2)").arg(listed.item.left(40), listed.parsed.problem));
            continue;
        }
        appendNamed(answer, bible, *listed.parsed.reference);
        if (!listed.parsed.note.isEmpty())
            notes.append(listed.parsed.note);
    }
    if (!missed.isEmpty())
        notes.prepend(QStringLiteral("찾지 못한 항목: ") + missed.join(QStringLiteral(", ")));
    answer.note = notes.join(QStringLiteral(". "));
    // Items not understood are a problem only when no other item gave an entry; otherwise they
    // stay in the note beside the entries.
    if (answer.entries.isEmpty())
        answer.problem = answer.note;
    return answer;
}

LookupAnswer wordAnswer(const BibleIndex &bible, const QString &query, const QSet<qsizetype> &kept)
{
    const WordHits hits = searchWords(bible, query, MaxResults, kept);
    LookupAnswer answer;
    // Taken before the cut to MaxResults, so it can be larger than the number of entries.
    answer.found = hits.found;
    answer.words = hits.words;
    answer.held = hits.held;
    for (const WordHit &hit : hits.verses) {
        answer.entries.append(entry(bible, hit.verse, hit.verse));
        // The spans count characters in the verse's own text, which an entry of a single verse
        // holds unchanged.
        answer.entries.last().found = hit.found;
    }
    if (hits.found == 0)
        answer.problem = QStringLiteral("낱말이 들어 있는 구절이 없습니다");
    return answer;
}

// A number as written in a box; 0 when it is none.
int number(const QString &text)
{
    return text.trimmed().toInt();
}

} // namespace

LookupAnswer lookup(const BibleIndex &bible, const QString &query, const QSet<qsizetype> &kept)
{
    // Reads no more than MaxListLength characters of a huge paste. The length check below still
    // uses the full size, so a digit or separator beyond that point cannot let the query through.
    const bool list = looksLikeReferenceList(QStringView(query).first(std::min(query.size(), MaxListLength)));
    const qsizetype longest = list ? MaxListLength : MaxQueryLength;
    if (query.size() > longest)
        return {{}, 0, QStringLiteral("검색어가 너무 깁니다 (%1자까지)").arg(longest)};
    if (list)
        return listAnswer(bible, query);
    // Composition joins Hangul given as separate jamo into syllables, and simplified() leaves
    // single blanks between the words, where searchWords() splits them.
    const QString q = query.normalized(QString::NormalizationForm_C).simplified();
    if (q.isEmpty())
        return {{}, 0, QStringLiteral("장절이나 낱말을 입력하세요 (예: 요 3:16, 사랑 오래 참고)")};
    return looksLikeReference(q) ? referenceAnswer(bible, q) : wordAnswer(bible, q, kept);
}

QString shortReference(const BibleEntry &entry)
{
    return QStringLiteral("%1 %2:%3").arg(entry.shortBook, entry.chapter, entry.verse);
}

QSet<qsizetype> namedVerses(const BibleIndex &bible, const QList<NamedVerse> &names)
{
    QSet<qsizetype> verses;
    QHash<QString, int> books; // a big library names few books, each many times
    for (const NamedVerse &name : names) {
        auto book = books.constFind(name.book);
        // An unknown or ambiguous name is stored too, as -1, so it is also looked up only once.
        if (book == books.cend())
            book = books.insert(name.book, bible.books().find(name.book).book);
        const int chapter = number(name.chapter);
        const QStringList range = name.verse.split(u'-');
        // This may be asked about book -1 or chapter 0, when a name or number could not be read.
        // The answer must be 0 then, as that is what passes the name over.
        const int verseCount = bible.verseCount(*book, chapter);
        if (range.size() > 2 || verseCount == 0)
            continue;
        // The range is cut to the chapter: with 36 verses, "35-40" gives 35 and 36. An unreadable
        // end becomes 0 and gives no verse, while an unreadable start counts as 1.
        const int last = std::min(number(range.last()), verseCount);
        for (int verse = std::max(number(range.first()), 1); verse <= last; ++verse)
            verses.insert(bible.indexOf(*book, chapter, verse));
    }
    return verses;
}

bool hasTooManyTiles(const BibleEntry &entry)
{
    return entry.tiles > tile_layout::TileCount;
}

tile_layout::FieldFit fitInTheGame(const BibleEntry &entry, const CaptionMeasurer &measurer)
{
    // The same tile text that entry() counted, reference included, so the count and the layout are
    // about the same words.
    const QString words = tile_layout::tileText(entry.text, tile_layout::verseReference(entry.book, entry.chapter, entry.verse));
    return tile_layout::fieldFit(tile_layout::layOut(words, measurer));
}

} // namespace bible
