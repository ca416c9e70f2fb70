#include "library_filter.h"

#include "bible/bible_index.h"
#include "bible/reference_list.h"
#include "bible/reference_parser.h"
#include "library_model.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The leading number of a chapter or verse field: "5-6" gives 5; -1 for none.
// By hand: it is asked of every entry of a library of any length.
int leadingNumber(QStringView field)
{
    field = field.trimmed();
    qsizetype digits = 0;
    while (digits < field.size() && field[digits] >= u'0' && field[digits] <= u'9')
        ++digits;
    bool ok = false;
    const int number = field.left(digits).toInt(&ok);
    return ok ? number : -1;
}

// Without blanks and punctuation, as the lookup matches words.
QString compact(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace() && !c.isPunct())
            result.append(c);
    return result;
}

} // namespace

void LibraryFilter::setQuery(const QString &query, const bible::BibleIndex *bible)
{
    const QString q = query.normalized(QString::NormalizationForm_C).simplified();
    m_all = q.isEmpty();
    m_references.clear();
    m_words.clear();
    const auto addReference = [&](const bible::ParsedReference &parsed) {
        if (const auto &r = parsed.reference)
            m_references[bible->books().book(r->book).name].append({r->chapter, r->firstVerse, r->lastVerse});
    };
    if (bible && bible::looksLikeReferenceList(query)) {
        for (const bible::ListedReference &listed : bible::parseReferenceList(query, *bible))
            addReference(listed.parsed);
    } else if (bible && bible::looksLikeReference(q)) {
        addReference(bible::parseReference(q, *bible));
    }
    if (m_references.isEmpty()) {
        static const QRegularExpression separators(QStringLiteral("[\\s:]+"));
        static const QRegularExpression numbered(QStringLiteral("^(\\d+)(장|절|편)?$"));
        for (const QString &text : q.split(separators, Qt::SkipEmptyParts)) {
            Word word{compact(text), std::nullopt, {}};
            if (const QRegularExpressionMatch m = numbered.match(text); m.hasMatch())
                word.number = m.captured(1).toInt();
            else if (bible)
                if (const int book = bible->books().find(text).book; book >= 0)
                    word.book = bible->books().book(book).name;
            if (!word.text.isEmpty())
                m_words.append(word);
        }
    }
    invalidateFilter();
}

bool LibraryFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_all)
        return true;
    const auto *library = qobject_cast<const LibraryModel *>(sourceModel());
    if (!library)
        return true;
    const auto &columns = library->item(sourceRow).columns;
    // Each field is read once for the row, however many references or words the query holds.
    const QString book = columns[LibraryItem::Book].trimmed();
    const int chapter = leadingNumber(columns[LibraryItem::Chapter]);
    const int verse = leadingNumber(columns[LibraryItem::Verse]);
    if (!m_references.isEmpty()) {
        const QList<ChapterQuery> asked = m_references.value(book);
        return std::any_of(asked.cbegin(), asked.cend(), [&](const ChapterQuery &reference) {
            return chapter == reference.chapter
                && (reference.firstVerse == 0 || (verse >= reference.firstVerse && verse <= reference.lastVerse));
        });
    }
    QString compactBook, compactText; // made when a word first needs them
    bool compacted = false;
    return std::all_of(m_words.begin(), m_words.end(), [&](const Word &word) {
        if (word.number)
            return chapter == *word.number || verse == *word.number;
        if (!word.book.isEmpty() && book == word.book)
            return true;
        if (!compacted) {
            compactBook = compact(columns[LibraryItem::Book]);
            compactText = compact(columns[LibraryItem::Text]);
            compacted = true;
        }
        return compactBook.contains(word.text, Qt::CaseInsensitive) || compactText.contains(word.text, Qt::CaseInsensitive);
    });
}
