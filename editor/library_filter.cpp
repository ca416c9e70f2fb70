#include "library_filter.h"

#include "bible/bible_index.h"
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

} // namespace

void LibraryFilter::setQuery(const QString &query, const bible::BibleIndex *bible)
{
    const QString q = query.normalized(QString::NormalizationForm_C).simplified();
    m_all = q.isEmpty();
    m_reference.reset();
    m_words.clear();
    if (bible && bible::looksLikeReference(q)) {
        if (const auto r = bible::parseReference(q, *bible).reference)
            m_reference = ReferenceQuery{bible->books().book(r->book).name, r->chapter, r->firstVerse, r->lastVerse};
    }
    if (!m_reference) {
        static const QRegularExpression separators(QStringLiteral("[\\s:]+"));
        static const QRegularExpression numbered(QStringLiteral("^(\\d+)(장|절|편)?$"));
        for (const QString &text : q.split(separators, Qt::SkipEmptyParts)) {
            Word word{text, std::nullopt, {}};
            if (const QRegularExpressionMatch m = numbered.match(text); m.hasMatch())
                word.number = m.captured(1).toInt();
            else if (bible)
                if (const int book = bible->books().find(text).book; book >= 0)
                    word.book = bible->books().book(book).name;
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
    if (m_reference)
        return matchesReference(columns);
    return std::all_of(m_words.begin(), m_words.end(), [&](const Word &word) { return matchesWord(word, columns); });
}

bool LibraryFilter::matchesReference(const std::array<QString, 5> &columns) const
{
    if (columns[LibraryItem::Book].trimmed() != m_reference->book
        || leadingNumber(columns[LibraryItem::Chapter]) != m_reference->chapter)
        return false;
    if (m_reference->firstVerse == 0)
        return true;
    const int verse = leadingNumber(columns[LibraryItem::Verse]);
    return verse >= m_reference->firstVerse && verse <= m_reference->lastVerse;
}

bool LibraryFilter::matchesWord(const Word &word, const std::array<QString, 5> &columns)
{
    if (word.number) {
        return leadingNumber(columns[LibraryItem::Chapter]) == *word.number
            || leadingNumber(columns[LibraryItem::Verse]) == *word.number;
    }
    if (!word.book.isEmpty() && columns[LibraryItem::Book].trimmed() == word.book)
        return true;
    return columns[LibraryItem::Book].contains(word.text, Qt::CaseInsensitive)
        || columns[LibraryItem::Text].contains(word.text, Qt::CaseInsensitive);
}
