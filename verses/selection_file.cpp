#include "selection_file.h"
#include "atomic_write.h"
#include "line_reader.h"
#include "text_codec.h"
#include "verse_record.h"
#include "verse_table.h"

#include <QFile>

namespace {

void fill(VerseTable &table, const RawLines &raw)
{
    const text_codec::LineDecoder decoder(raw.lines, raw.startsWithBom);
    // Reads past the end keep the last line; its pieces are split once and
    // shared by the rows that repeat it.
    QStringList pieces;
    for (int row = 0; row < VerseTable::BoxRows; ++row) {
        if (row < raw.lines.size())
            pieces = verse_record::split(decoder.decode(raw.lines[row]));
        for (int column = 0; column < VerseTable::Columns && column < pieces.size(); ++column)
            table.setCell(row, column, pieces[column]);
    }
}

} // namespace

void Load_Data_All(VerseTable &table, QIODevice &file)
{
    fill(table, readRawLines(file, VerseTable::BoxRows));
}

bool Load_Data_All(VerseTable &table, const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!openDataFile(file))
        return false;
    const RawLines raw = readRawLines(file, VerseTable::BoxRows);
    fill(table, raw);
    return !raw.cut && file.error() == QFileDevice::NoError;
}

QString selectionFileText(const VerseTable &table)
{
    QString text;
    for (int row = 0; row < VerseTable::BoxRows; ++row) {
        verse_record::Fields fields;
        for (int column = 0; column < VerseTable::Columns; ++column)
            fields[column] = table.cell(row, column).value_or(QString());
        verse_record::appendTo(text, fields);
    }
    return text;
}

QByteArray selectionFileBytes(const VerseTable &table)
{
    return text_codec::encodeForFile(selectionFileText(table));
}

bool writeSelectionFile(const VerseTable &table, const QString &path, QString *whyNot)
{
    return writeFileAtomically(path, selectionFileBytes(table), whyNot);
}
