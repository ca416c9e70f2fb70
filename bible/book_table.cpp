/*
 * Reads the table of books and resolves typed names against it. parse() puts each name through
 * key() into one map from key to book index, and find() puts the typed name through the same
 * key(), so stored and typed names meet in one form. The first book to claim a key keeps it:
 * earlier lines win over later ones, and names from the data win over the built-in abbreviations.
 */
#include "book_table.h"

#include "tsv_lines.h"

#include <QSet>

namespace bible {
namespace {

// "1 Sam." and "1sam" both give "1sam". A name of nothing but blanks and dots gives an empty key,
// which is neither stored nor looked up.
QString key(QStringView name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name)
        if (!c.isSpace() && c != u'.')
            result.append(c.toLower());
    return result;
}

// Usual English abbreviations that do not begin the book's English name, or
// begin more than one.
constexpr std::pair<const char16_t *, const char16_t *> EnglishAbbreviations[] = {
    {u"Mt", u"Matthew"}, {u"Mk", u"Mark"},         {u"Lk", u"Luke"},          {u"Jn", u"John"},
    {u"Rm", u"Romans"},  {u"Phil", u"Philippians"}, {u"Phlm", u"Philemon"},   {u"Jm", u"James"},
    {u"1Jn", u"1 John"}, {u"2Jn", u"2 John"},       {u"3Jn", u"3 John"},       {u"1Kgs", u"1 Kings"},
    {u"2Kgs", u"2 Kings"}, {u"Jgs", u"Judges"},     {u"Pss", u"Psalms"},       {u"Qoh", u"Ecclesiastes"},
};

} // namespace

std::optional<BookTable> BookTable::parse(QByteArrayView bytes, qsizetype &badLine)
{
    const tsv::Lines lines = tsv::dataLines(bytes);
    BookTable table;
    for (const tsv::Line &line : lines.lines) {
        // Set before the line is checked, so each early return below already reports the right
        // line.
        badLine = line.number;
        const auto fields = tsv::fields<5>(line.bytes);
        // Numbers must run 1, 2, 3 without a gap, as a book's index is its number less one. An
        // unreadable number comes back as 0 and so never fits.
        if (!fields || tsv::positiveNumber((*fields)[0]) != table.m_books.size() + 1)
            return std::nullopt;
        std::optional<QString> texts[4];
        for (int i = 0; i < 4; ++i)
            if (!(texts[i] = tsv::text((*fields)[i + 1])))
                return std::nullopt;
        Book book{*texts[0], texts[1]->split(u',', Qt::SkipEmptyParts), *texts[2], *texts[3]};
        if (book.name.trimmed().isEmpty())
            return std::nullopt;
        const int index = static_cast<int>(table.m_books.size());
        for (const QString &name : QStringList{book.name, book.english, book.englishShort} + book.shortNames)
            if (const QString k = key(name); !k.isEmpty() && !table.m_byKey.contains(k))
                table.m_byKey.insert(k, index);
        table.m_books.append(book);
    }
    // A last line without a line feed may have been cut short, so the table is refused even if
    // that line could be read. badLine is 0 on success, and also when there are no books at all.
    badLine = lines.unfinishedLine;
    if (lines.unfinishedLine || table.m_books.isEmpty())
        return std::nullopt;
    for (const auto &[abbreviation, english] : EnglishAbbreviations) {
        for (int index = 0; index < table.m_books.size(); ++index)
            if (const QString k = key(QStringView(abbreviation));
                table.m_books[index].english == QStringView(english) && !table.m_byKey.contains(k))
                table.m_byKey.insert(k, index);
    }
    return table;
}

BookMatch BookTable::find(QStringView typed) const
{
    const QString k = key(typed);
    if (k.isEmpty())
        return {};
    // An exact key wins over a prefix: "요" is a short name of 요한복음 although 요한일서 begins with it
    // too.
    if (const auto exact = m_byKey.constFind(k); exact != m_byKey.cend())
        return {*exact, {}};
    QList<int> books;
    for (int i = 0; i < m_books.size(); ++i)
        if (key(m_books[i].name).startsWith(k) || key(m_books[i].english).startsWith(k))
            books.append(i);
    if (books.size() == 1)
        return {books.first(), {}};
    // No match and several matches both leave book at -1; only the candidates tell them apart.
    BookMatch several;
    for (const int i : books)
        several.candidates.append(m_books[i].name);
    return several;
}

} // namespace bible
