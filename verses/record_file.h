#pragma once

#include "line_reader.h"
#include "verse_records.h"

#include <QString>

// The record file Kestrel.records beside the selection file: the verse
// records as JSON. Records are a bonus: nothing here ever stops the game.
namespace record_file {

inline const QString FileName = QStringLiteral("Kestrel.records");
// A record file bigger than the data files' bound is not ours; none bigger is written.
constexpr qint64 MaxBytes = MaxDataFileBytes;

struct Loaded
{
    VerseRecords records;
    // False when a file that could not be read could not be set aside either:
    // writing over it would lose it.
    bool writable = true;
    // Damaged verse entries left out of records; the file as it was is kept
    // whole at keptAside.
    int entriesLeftOut = 0;
    QString keptAside;
};

// A missing file gives empty records. A file that cannot be read or is not a
// record file of this version or version 1 (empty, binary, too big, another
// version) is renamed to "<name>.damaged-<date and time>" and fresh records
// start. A file with damaged verse entries is copied to that name and read
// without them. A version-1 file is first copied to "<name>.version1" (or,
// when that holds other bytes, "<name>.version1-2" ...), so that an earlier
// Kestrel can still be given its records.
Loaded load(const QString &path);
// The records as the file holds them, touching nothing; none when it cannot be read.
std::optional<VerseRecords> read(const QString &path);

// Renames the file to "<path>.<word>-<date and time>" (numbered when that is
// taken) and returns that name; empty when it could not.
QString setAside(const QString &path, const QString &word);

// Atomic; a write that fails, or records too big to be read back, leave the
// old file and say so, nothing more.
bool save(const VerseRecords &records, const QString &path);

} // namespace record_file
