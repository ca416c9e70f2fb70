#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

// The ten chosen verses, rows 0..10 (row 10 exists but is never used),
// columns: 0 verse text, 1 book title, 2 chapter, 3 verse number.
// Every access checks the row; an access outside the table does not happen.
class VerseTable
{
public:
    static constexpr int Rows = 11;
    static constexpr int Columns = 4;
    static constexpr int BoxRows = 10;

    enum Column { Text = 0, Book = 1, Chapter = 2, Verse = 3 };

    std::optional<QString> cell(int row, int column) const;
    bool setCell(int row, int column, const QString &value);

    // The box's verse text is more than blanks: it can be played.
    bool holdsVerse(int row) const;
    // The boxes that hold a verse, in order.
    QList<int> boxesWithVerses() const;

    bool operator==(const VerseTable &) const = default;

private:
    static bool inRange(int row, int column);

    std::array<std::array<QString, Columns>, Rows> m_cells;
};
