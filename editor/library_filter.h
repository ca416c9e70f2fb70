#pragma once

#include <QHash>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <array>
#include <optional>

namespace bible { class BibleIndex; }

// The rows of the library that match the lookup's query: a reference
// ("요 3:16", "john 3", "시 23:1-3") picks entries of that book, chapter and
// verses, a list of references those of any of them; otherwise every word of
// the query must be found in the entry (a number as its chapter or verse, a
// book's short or English name as its book, any other word anywhere in its
// book or text, blanks and punctuation left out on both sides). Without the
// Bible, names are matched only as they are written. An empty query keeps
// every row.
class LibraryFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // bible may be null (not read yet, or missing).
    void setQuery(const QString &query, const bible::BibleIndex *bible);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    struct ChapterQuery
    {
        int chapter = 0;
        int firstVerse = 0; // 0: the whole chapter
        int lastVerse = 0;
    };
    struct Word
    {
        QString text;
        std::optional<int> number; // "3", "3장", "16절"
        QString book;              // the book it names, when the Bible knows one
    };

    bool m_all = true;
    QHash<QString, QList<ChapterQuery>> m_references; // by book
    QList<Word> m_words;
};
