#pragma once

#include "verse_record.h"
#include "verse_table.h"

#include <QList>
#include <QString>
#include <optional>

// A set of verses to hand to another PC, in the order they fill the boxes:
// the selection file's own ten records first, so an older Kestrel takes one
// as its Kestrel.QVD (reading those ten only), then one record for each
// further verse, which go into the library.
namespace verse_set_file {

inline constexpr char Suffix[] = "kvset";
// Records of four short fields; a file much bigger is no set.
inline constexpr qint64 MaxBytes = 1 << 20;

struct Read
{
    // The ten boxes' verses as the selection file gives them, then the rest.
    std::optional<QList<verse_record::Fields>> verses;
    QString problem; // a Korean sentence when there are none
};

// Refuses what cannot be a set: an unreadable or special file, one over
// MaxBytes, binary data, or a line that is no verse record.
Read read(const QString &path);

// The boxes, then the rest. Atomic: a write that fails leaves the old file
// whole and says why in whyNot.
bool write(const VerseTable &boxes, const QList<verse_record::Fields> &rest, const QString &path,
           QString *whyNot = nullptr);

// The path with the set's suffix when it has none: "2027년 1분기 요절" gains ".kvset".
QString withSuffix(const QString &path);

} // namespace verse_set_file
