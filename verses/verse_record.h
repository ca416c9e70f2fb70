#pragma once

#include <QString>
#include <QStringList>
#include <array>

// One line of either data file: four fields, each followed by ";", then CR LF.
// There is no quoting: a ";" inside a field splits it on the next read.
namespace verse_record {

using Fields = std::array<QString, 4>;

// Pieces of a line split at every ";"; an empty line gives no pieces.
QStringList split(const QString &line);

// Appends the record, its line end included, to text.
void appendTo(QString &text, const Fields &fields);

// A field as it can be kept and read back whole: ";" becomes the full-width
// "；", which looks the same and which code page 949 has; each line break
// (CR LF, CR, LF, U+2028, U+2029) becomes one space.
QString storable(QString field);

} // namespace verse_record
