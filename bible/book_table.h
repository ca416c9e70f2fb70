#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace bible {

struct Book
{
    QString name; // the 개역한글 name the data files use: "요한복음"
    QStringList shortNames;
    QString english;
    QString englishShort;
};

// Which book a typed name means.
struct BookMatch
{
    int book = -1;          // index into the table; -1 when none or several
    QStringList candidates; // the books' names when several fit
};

// The books in Bible order, found by any of their names.
class BookTable
{
public:
    // Lines of number, name, short names (comma-separated), English name and
    // English short name, separated by tabs; lines starting with "#" are
    // comments. nullopt when damaged, with the 1-based line in badLine.
    static std::optional<BookTable> parse(QByteArrayView bytes, qsizetype &badLine);

    qsizetype size() const { return m_books.size(); }
    const Book &book(int index) const { return m_books.at(index); }

    // Any name, ignoring case, blanks and dots; else the one book whose
    // Korean or English name starts with what was typed.
    BookMatch find(QStringView typed) const;

private:
    QList<Book> m_books;
    QHash<QString, int> m_byKey;
};

} // namespace bible
