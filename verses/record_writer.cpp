#include "record_writer.h"

#include "record_file.h"

#include <QThreadPool>

// A pool being destroyed waits for its writes: so do these.
RecordWriter::RecordWriter() = default;
RecordWriter::RecordWriter(RecordWriter &&) noexcept = default;
RecordWriter &RecordWriter::operator=(RecordWriter &&) noexcept = default;
RecordWriter::~RecordWriter() = default;

void RecordWriter::save(const VerseRecords &records, const QString &path)
{
    if (!m_thread) {
        m_thread = std::make_unique<QThreadPool>();
        m_thread->setMaxThreadCount(1); // so the writes keep their order
    }
    m_thread->start([records, path] { record_file::save(records, path); });
}

void RecordWriter::wait()
{
    if (m_thread)
        m_thread->waitForDone();
}
