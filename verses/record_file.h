#pragma once

#include "verse_records.h"

#include <QString>

// The record file Kestrel.records beside the selection file: the verse
// records as JSON. Records are a bonus: nothing here ever stops the game.
namespace record_file {

inline const QString FileName = QStringLiteral("Kestrel.records");
// A record file this big is not ours.
constexpr qint64 MaxBytes = 16 * 1024 * 1024;

struct Loaded
{
    VerseRecords records;
    // False when a file that could not be read could not be set aside either:
    // writing over it would lose it.
    bool writable = true;
};

// A missing file gives empty records. A file that cannot be read or is not a
// record file of this version or version 1 (empty, binary, too big, another
// version) is renamed to "<name>.damaged-<date and time>" and fresh records
// start. A version-1 file is first copied to "<name>.version1", unless that
// exists, so that an earlier Kestrel can still be given its records.
Loaded load(const QString &path);

// Atomic; a write that fails leaves the old file and says so, nothing more.
bool save(const VerseRecords &records, const QString &path);

} // namespace record_file
