#include "verse_set_file.h"

#include "atomic_write.h"
#include "line_reader.h"
#include "selection_file.h"
#include "text_codec.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace verse_set_file {

Read read(const QString &path)
{
    QFile file(path);
    if (!openDataFile(file))
        return {std::nullopt, QStringLiteral("구절 모음 파일을 열 수 없습니다")};
    if (file.size() > MaxBytes)
        return {std::nullopt, QStringLiteral("구절 모음 파일이 아닙니다: 파일이 너무 큽니다")};
    QByteArray bytes = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxBytes)
        return {std::nullopt, QStringLiteral("구절 모음 파일을 읽을 수 없습니다")};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const RawLines raw = readRawLines(buffer);
    const bool records = !raw.lines.isEmpty() && std::all_of(raw.lines.cbegin(), raw.lines.cend(), [](const QByteArray &line) {
        return line.isEmpty() || line.count(';') >= VerseTable::Columns;
    });
    if (bytes.contains('\0') || !records)
        return {std::nullopt, QStringLiteral("구절 모음 파일이 아닙니다: 구절 기록이 아닌 줄이 있습니다")};
    buffer.seek(0);
    VerseTable table;
    Load_Data_All(table, buffer);
    QList<verse_record::Fields> verses;
    for (int box = 0; box < VerseTable::BoxRows; ++box) {
        verse_record::Fields &fields = verses.emplace_back();
        for (int column = 0; column < VerseTable::Columns; ++column)
            fields[column] = table.cell(box, column).value_or(QString());
    }
    const text_codec::LineDecoder decoder(raw.lines, raw.startsWithBom);
    for (qsizetype line = VerseTable::BoxRows; line < raw.lines.size(); ++line) {
        if (raw.lines[line].isEmpty())
            continue;
        const QStringList pieces = verse_record::split(decoder.decode(raw.lines[line]));
        verse_record::Fields &fields = verses.emplace_back();
        for (int column = 0; column < VerseTable::Columns; ++column)
            fields[column] = pieces.value(column);
    }
    return {verses, {}};
}

bool write(const VerseTable &boxes, const QList<verse_record::Fields> &rest, const QString &path, QString *whyNot)
{
    QString text = selectionFileText(boxes);
    for (const verse_record::Fields &fields : rest)
        verse_record::appendTo(text, fields);
    return writeFileAtomically(path, text_codec::encodeForFile(text), whyNot);
}

QString withSuffix(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String(Suffix), Qt::CaseInsensitive) == 0
               ? path
               : path + u'.' + QLatin1String(Suffix);
}

} // namespace verse_set_file
