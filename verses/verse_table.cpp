#include "verse_table.h"

bool VerseTable::inRange(int row, int column)
{
    return row >= 0 && row < Rows && column >= 0 && column < Columns;
}

std::optional<QString> VerseTable::cell(int row, int column) const
{
    if (!inRange(row, column))
        return std::nullopt;
    return m_cells[row][column];
}

bool VerseTable::holdsVerse(int row) const
{
    return !cell(row, Text).value_or(QString()).trimmed().isEmpty();
}

QList<int> VerseTable::boxesWithVerses() const
{
    QList<int> boxes;
    for (int row = 0; row < BoxRows; ++row)
        if (holdsVerse(row))
            boxes.append(row);
    return boxes;
}

bool VerseTable::setCell(int row, int column, const QString &value)
{
    if (!inRange(row, column))
        return false;
    m_cells[row][column] = value;
    return true;
}
