#pragma once

#include "book_table.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace bible {

// Who the text belongs to: shown wherever looked-up verses are shown.
inline const QString SourceNotice = QStringLiteral("성경전서 개역한글판, 대한성서공회");

inline const QString TextFileName = QStringLiteral("krv1961.tsv");
inline const QString BooksFileName = QStringLiteral("krv1961-books.tsv");

// The whole text, read once and never changed: safe to share between threads.
class BibleIndex
{
public:
    struct Verse
    {
        qint32 offset; // into allText()
        qint32 length;
        qint16 book;   // index into books()
        qint16 chapter;
        qint16 verse;
    };

    const BookTable &books() const { return m_books; }

    qsizetype verseCount() const { return m_verses.size(); }
    const Verse &verse(qsizetype index) const { return m_verses.at(index); }
    QStringView text(qsizetype index) const;

    // 0 when the book or chapter does not exist.
    int chapterCount(int book) const;
    int verseCount(int book, int chapter) const;
    // -1 when there is no such verse.
    qsizetype indexOf(int book, int chapter, int verse) const;

    // Every verse's text in Bible order, each followed by a line feed, so a
    // search for text without line breaks finds it within one verse.
    const QString &allText() const { return m_allText; }
    // The verse that holds a position of allText().
    qsizetype verseAt(qsizetype position) const;
    // How often a UTF-16 unit occurs in allText(): searches start from the rarest.
    quint32 occurrences(QChar c) const { return m_occurrences[c.unicode()]; }

private:
    friend struct BibleParser;

    BookTable m_books;
    QList<Verse> m_verses;
    QString m_allText;
    QList<QList<qint32>> m_chapterStarts; // per book: first verse of each chapter, then the end
    std::vector<quint32> m_occurrences = std::vector<quint32>(65536, 0);
};

// Either the text or a short Korean sentence saying what is wrong.
struct Loaded
{
    std::shared_ptr<const BibleIndex> bible;
    QString problem;
};

// The two files' bytes. Damage (a missing or extra field, numbers out of
// order, bytes that are not UTF-8 text, a file cut short) is a problem, never a crash.
Loaded parseBible(QByteArrayView booksFile, QByteArrayView textFile);

// Reads both files from folder; each must be the shipped file, checksum and all.
// Takes some tens of milliseconds: call it off the user-interface thread.
Loaded loadBible(const QString &folder);

} // namespace bible
