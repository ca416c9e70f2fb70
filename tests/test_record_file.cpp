#include "verses/record_file.h"
#include "file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const VerseKey Love{"사랑", "요일", "4", "16"};
const VerseKey Empty{};

} // namespace

class TestRecordFile : public QObject
{
    Q_OBJECT

private slots:
    // Every record, with Korean text, an empty verse and a negative best score, comes back as it was.
    void theRecordFileRoundTrips()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(record_file::FileName);
        VerseRecords records;
        records.gameStarted(Love);
        records.gameCompleted(Love, 45, 52);
        records.gameStarted(Love);
        records.gameTimedOut(Love, 50);
        records.gameStarted(Empty);
        records.gameTimedOut(Empty, -15);
        QVERIFY(record_file::save(records, path));

        const record_file::Loaded loaded = record_file::load(path);
        QVERIFY(loaded.writable);
        QCOMPARE(loaded.records.record(Love), (VerseRecord{2, 1, 50, 52}));
        QCOMPARE(loaded.records.record(Empty), (VerseRecord{1, 0, -15, {}}));
        QCOMPARE(loaded.records.toJson(), records.toJson());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{record_file::FileName});
    }

    // No file yet: fresh records, and nothing is set aside or made.
    void aMissingFileStartsFreshRecords()
    {
        QTemporaryDir folder;
        const record_file::Loaded loaded = record_file::load(folder.filePath(record_file::FileName));
        QVERIFY(loaded.writable);
        QCOMPARE(loaded.records.toJson(), VerseRecords().toJson());
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    // A file that is not a record file of this version is renamed, bytes
    // untouched, fresh records start, and the next game's write makes a new file.
    void aDamagedFileIsSetAsideAndFreshRecordsStart_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        VerseRecords one;
        one.gameStarted(Love);
        const QByteArray good = one.toJson();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01\x89PNG\r\n", 10);
        QTest::newRow("bad JSON") << good.left(good.size() / 2);
        QTest::newRow("another version") << QByteArray(good).replace("\"version\": 1", "\"version\": 2");
        QTest::newRow("another program's JSON") << QByteArray(R"({"version": 1, "verses": []})");
        QTest::newRow("a count that is no count") << QByteArray(good).replace("\"played\": 1", "\"played\": -1");
        QTest::newRow("a verse that is no text") << QByteArray(good).replace("\"사랑\"", "7");
        // Whole JSON but for the size: trailing blanks are valid JSON.
        QTest::newRow("huge") << good + QByteArray(record_file::MaxBytes + 1 - good.size(), ' ');
    }
    void aDamagedFileIsSetAsideAndFreshRecordsStart()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        const QString path = folder.filePath(record_file::FileName);
        QVERIFY(writeFile(path, bytes));

        record_file::Loaded loaded = record_file::load(path);
        QVERIFY(loaded.writable);
        QCOMPARE(loaded.records.record(Love), VerseRecord{});
        QVERIFY(!QFile::exists(path));
        const QStringList setAside = QDir(folder.path()).entryList({record_file::FileName + ".damaged-*"}, QDir::Files);
        QCOMPARE(setAside.size(), 1);
        QCOMPARE(readFile(folder.filePath(setAside.first())), bytes);

        loaded.records.gameStarted(Love);
        QVERIFY(record_file::save(loaded.records, path));
        QCOMPARE(record_file::load(path).records.record(Love).played, 1);
    }

    // A second damaged file on the same second keeps the first one set aside.
    void twoDamagedFilesAreBothKept()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(record_file::FileName);
        for (const QByteArray &bytes : {QByteArray("one"), QByteArray("two")}) {
            QVERIFY(writeFile(path, bytes));
            QVERIFY(record_file::load(path).writable);
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    }

    // A write that cannot be made says so and changes nothing on disk.
    void aFailedWriteLeavesNothingBehind()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("missing/") + record_file::FileName);
        QVERIFY(!record_file::save(VerseRecords(), path));
        QVERIFY(!record_file::save(VerseRecords(), QString()));
        QVERIFY(QDir(folder.path()).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestRecordFile)
#include "test_record_file.moc"
