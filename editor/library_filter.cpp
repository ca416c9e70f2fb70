#include "library_filter.h"

#include "bible/bible_index.h"
#include "bible/reference_list.h"
#include "bible/reference_parser.h"
#include "library_model.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The leading number of a chapter or verse field: "5-6" gives 5.
int leadingNumber(const QString &field)
{
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch match = digits.match(field);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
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
            m_references.append({bible->books().book(r->book).name, r->chapter, r->firstVerse, r->lastVerse});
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
    if (!m_references.isEmpty())
        return std::any_of(m_references.cbegin(), m_references.cend(),
                           [&](const ReferenceQuery &reference) { return matchesReference(reference, columns); });
    return std::all_of(m_words.begin(), m_words.end(), [&](const Word &word) { return matchesWord(word, columns); });
}

bool LibraryFilter::matchesReference(const ReferenceQuery &reference, const std::array<QString, 5> &columns)
{
    if (columns[LibraryItem::Book].trimmed() != reference.book
        || leadingNumber(columns[LibraryItem::Chapter]) != reference.chapter)
        return false;
    if (reference.firstVerse == 0)
        return true;
    const int verse = leadingNumber(columns[LibraryItem::Verse]);
    return verse >= reference.firstVerse && verse <= reference.lastVerse;
}

bool LibraryFilter::matchesWord(const Word &word, const std::array<QString, 5> &columns)
{
    if (word.number) {
        return leadingNumber(columns[LibraryItem::Chapter]) == *word.number
            || leadingNumber(columns[LibraryItem::Verse]) == *word.number;
    }
    if (!word.book.isEmpty() && columns[LibraryItem::Book].trimmed() == word.book)
        return true;
    return compact(columns[LibraryItem::Book]).contains(word.text, Qt::CaseInsensitive)
        || compact(columns[LibraryItem::Text]).contains(word.text, Qt::CaseInsensitive);
}
