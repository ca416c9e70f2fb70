#pragma once

#include "verse_records.h"

#include <QString>
#include <memory>

class QThreadPool;

// Writes the verse records to their file on a thread of its own, one write
// after the other in the order asked, so that a slow disk never holds up the
// game. A failed write is silent, as record_file::save's; the next change
// writes everything again. Destroying the writer waits for the writes asked for.
class RecordWriter
{
public:
    RecordWriter();
    RecordWriter(RecordWriter &&) noexcept;
    RecordWriter &operator=(RecordWriter &&) noexcept;
    ~RecordWriter();

    // Writes a copy of records as they are now.
    void save(const VerseRecords &records, const QString &path);
    // Returns once every write asked for so far is done.
    void wait();

private:
    std::unique_ptr<QThreadPool> m_thread; // made at the first write
};
