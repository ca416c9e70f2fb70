#pragma once

#include "verse_table.h"

#include <QString>
#include <optional>

// A set of ten verses to hand to another PC: the selection file's own bytes,
// so an older Kestrel takes one as its Kestrel.QVD.
namespace verse_set_file {

inline constexpr char Suffix[] = "kvset";
// Ten records of four short fields; a file much bigger is no set.
inline constexpr qint64 MaxBytes = 1 << 20;

struct Read
{
    std::optional<VerseTable> table; // rows 0..9
    QString problem;                 // a Korean sentence when there is no table
};

// Refuses what cannot be a set: an unreadable or special file, one over
// MaxBytes, binary data, or a line that is no verse record.
Read read(const QString &path);

// Atomic: a write that fails leaves the old file whole and says why in whyNot.
bool write(const VerseTable &table, const QString &path, QString *whyNot = nullptr);

// The path with the set's suffix when it has none: "2027년 1분기 요절" gains ".kvset".
QString withSuffix(const QString &path);

} // namespace verse_set_file
