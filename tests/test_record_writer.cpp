#include "verses/record_file.h"
#include "verses/record_writer.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const VerseKey Love{"사랑", "요일", "4", "16"};

} // namespace

class TestRecordWriter : public QObject
{
    Q_OBJECT

private slots:
    // The writes run on another thread, one after the other: the file ends
    // with the last records asked for, as they were when asked, even when an
    // earlier write takes longer.
    void theFileHoldsTheLastRecordsAskedFor()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(record_file::FileName);
        RecordWriter writer;
        VerseRecords many;
        for (int i = 0; i < 2000; ++i)
            many.gameStarted({QString::number(i), Love.book, Love.chapter, Love.verse});
        writer.save(many, path);
        VerseRecords records;
        records.gameStarted(Love);
        writer.save(records, path);
        records.gameStarted(Love); // not asked to be written
        writer.wait();
        const VerseRecords written = record_file::load(path).records;
        QCOMPARE(written.record(Love).played, 1);
        QCOMPARE(written.record({QStringLiteral("0"), Love.book, Love.chapter, Love.verse}).played, 0);
    }

    // The program's last change is written before it ends.
    void aWriterWaitsForItsWritesWhenItGoes()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(record_file::FileName);
        VerseRecords records;
        records.gameStarted(Love);
        RecordWriter().save(records, path);
        QCOMPARE(record_file::load(path).records.record(Love).played, 1);
    }
};

QTEST_GUILESS_MAIN(TestRecordWriter)
#include "test_record_writer.moc"
