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

bool VerseTable::setCell(int row, int column, const QString &value)
{
    if (!inRange(row, column))
        return false;
    m_cells[row][column] = value;
    return true;
}
