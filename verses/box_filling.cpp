#include "box_filling.h"

#include <QHashFunctions>
#include <algorithm>
#include <unordered_set>

namespace box_filling {
namespace {

verse_record::Fields row(const VerseTable &table, int box)
{
    verse_record::Fields fields;
    for (int column = 0; column < VerseTable::Columns; ++column)
        fields[column] = table.cell(box, column).value_or(QString());
    return fields;
}

bool empty(const verse_record::Fields &fields)
{
    return std::all_of(fields.cbegin(), fields.cend(), [](const QString &field) { return field.isEmpty(); });
}

verse_record::Fields fieldsOf(const LibraryItem &item)
{
    return {item.columns[LibraryItem::Text], item.columns[LibraryItem::Book], item.columns[LibraryItem::Chapter],
            item.columns[LibraryItem::Verse]};
}

struct FieldsHash
{
    size_t operator()(const verse_record::Fields &fields) const { return qHashRange(fields.cbegin(), fields.cend()); }
};
// The verses a library holds, looked up at once however long it is.
using VerseSet = std::unordered_set<verse_record::Fields, FieldsHash>;

void keep(LibraryItems &library, VerseSet &held, const verse_record::Fields &fields, qsizetype &added)
{
    if (empty(fields) || !held.insert(fields).second)
        return;
    LibraryItem item;
    item.columns[LibraryItem::Number] = libraryItemNumber(library.size() + 1);
    item.columns[LibraryItem::Text] = fields[VerseTable::Text];
    item.columns[LibraryItem::Book] = fields[VerseTable::Book];
    item.columns[LibraryItem::Chapter] = fields[VerseTable::Chapter];
    item.columns[LibraryItem::Verse] = fields[VerseTable::Verse];
    library.append(item);
    ++added;
}

} // namespace

Plan plan(const VerseTable &table, const LibraryItems &library, const QList<verse_record::Fields> &verses)
{
    Plan p{table, {}, library};
    VerseSet held;
    held.reserve(library.size() + verses.size());
    for (const LibraryItem &item : library)
        held.insert(fieldsOf(item));
    for (qsizetype i = 0; i < verses.size(); ++i) {
        verse_record::Fields fields;
        for (int column = 0; column < VerseTable::Columns; ++column)
            fields[column] = verse_record::storable(verses[i][column]);
        if (i >= VerseTable::BoxRows) {
            keep(p.library, held, fields, p.addedToLibrary);
            continue;
        }
        const int box = static_cast<int>(i);
        const verse_record::Fields old = row(table, box);
        if (old == fields)
            continue;
        if (!empty(old)) {
            p.replaced.append(box);
            keep(p.library, held, old, p.addedToLibrary);
        }
        for (int column = 0; column < VerseTable::Columns; ++column)
            p.table.setCell(box, column, fields[column]);
    }
    return p;
}

QList<int> boxesHolding(const VerseTable &table, const verse_record::Fields &verse, int except)
{
    QList<int> boxes;
    if (empty(verse))
        return boxes;
    for (int box = 0; box < VerseTable::BoxRows; ++box)
        if (box != except && row(table, box) == verse)
            boxes.append(box);
    return boxes;
}

QList<QList<int>> sharedVerses(const VerseTable &table)
{
    QList<QList<int>> groups;
    for (int box = 0; box < VerseTable::BoxRows; ++box) {
        const QList<int> others = boxesHolding(table, row(table, box), box);
        if (!others.isEmpty() && others.first() > box)
            groups.append(QList<int>{box} + others);
    }
    return groups;
}

QString boxNames(const QList<int> &boxes)
{
    QStringList numbers;
    for (const int box : boxes)
        numbers.append(QString::number(box + 1));
    return numbers.join(QStringLiteral(", ")) + QStringLiteral("번 상자");
}

QString whereTheVersesGo(qsizetype count)
{
    return QStringLiteral("%1개는 상자에, %2개는 구절 목록에").arg(VerseTable::BoxRows).arg(count - VerseTable::BoxRows);
}

} // namespace box_filling
