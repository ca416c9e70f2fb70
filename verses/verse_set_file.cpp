#include "verse_set_file.h"

#include "line_reader.h"
#include "selection_file.h"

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
    const RawLines raw = readRawLines(buffer, VerseTable::BoxRows);
    const bool records = !raw.lines.isEmpty() && std::all_of(raw.lines.cbegin(), raw.lines.cend(), [](const QByteArray &line) {
        return line.isEmpty() || line.count(';') >= VerseTable::Columns;
    });
    if (bytes.contains('\0') || !records)
        return {std::nullopt, QStringLiteral("구절 모음 파일이 아닙니다: 구절 기록이 아닌 줄이 있습니다")};
    buffer.seek(0);
    VerseTable table;
    Load_Data_All(table, buffer);
    return {table, {}};
}

bool write(const VerseTable &table, const QString &path, QString *whyNot)
{
    return writeSelectionFile(table, path, whyNot);
}

QString withSuffix(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String(Suffix), Qt::CaseInsensitive) == 0
               ? path
               : path + u'.' + QLatin1String(Suffix);
}

} // namespace verse_set_file
