#include "verses/record_file.h"
#include "file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

    // Every level's record and the review day come back as they were.
    void everyLevelAndTheReviewDayRoundTrip()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(record_file::FileName);
        VerseRecords records;
        for (int level = 1; level <= VerseRecords::Levels; ++level) {
            records.gameStarted(Love, level);
            records.gameCompleted(Love, 10 * level, 20 + level, level, QDate(2026, 4, level));
        }
        records.gameCompleted(Love, 5, 5, 3, QDate(2026, 4, 9));
        QVERIFY(record_file::save(records, path));

        const record_file::Loaded loaded = record_file::load(path);
        for (int level = 1; level <= VerseRecords::Levels; ++level)
            QCOMPARE(loaded.records.record(Love, level), records.record(Love, level));
        QCOMPARE(loaded.records.record(Love, 3), (VerseRecord{1, 2, 30, 23, QDate(2026, 4, 9)}));
        QCOMPARE(loaded.records.review(Love), (Review{QDate(2026, 4, 11), 1}));
        QCOMPARE(loaded.records.toJson(), records.toJson());
    }

    // A first-version file: its games count as 1단계, and it is written back
    // in the new version with nothing lost.
    void aFirstVersionFileIsReadAsTheFirstLevel()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(record_file::FileName);
        QVERIFY(writeFile(path, R"({"format": "Kestrel verse records", "version": 1, "verses": [
            {"text": "사랑", "book": "요일", "chapter": "4", "verse": "16", "played": 3, "completed": 2, "bestScore": 45, "mostTimeLeft": 52},
            {"text": "", "book": "", "chapter": "", "verse": "", "played": 1, "completed": 0, "bestScore": -15}]})"));

        record_file::Loaded loaded = record_file::load(path);
        QVERIFY(loaded.writable);
        QCOMPARE(loaded.records.record(Love, 1), (VerseRecord{3, 2, 45, 52}));
        QCOMPARE(loaded.records.record(Empty, 1), (VerseRecord{1, 0, -15, {}}));
        QCOMPARE(loaded.records.record(Love, 2), VerseRecord{});
        QCOMPARE(loaded.records.record(Love, 3), VerseRecord{});
        QCOMPARE(loaded.records.review(Love), Review{});
        // Nothing set aside; the file as it was kept for an earlier Kestrel.
        const QString earlier = path + QStringLiteral(".version1");
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{record_file::FileName, QFileInfo(earlier).fileName()}));
        const QByteArray firstVersion = readFile(path);
        QCOMPARE(readFile(earlier), firstVersion);

        QVERIFY(record_file::save(loaded.records, path));
        QVERIFY(readFile(path).contains("\"version\": 2"));
        const record_file::Loaded again = record_file::load(path);
        QCOMPARE(again.records.record(Love, 1), (VerseRecord{3, 2, 45, 52}));
        QCOMPARE(again.records.toJson(), loaded.records.toJson());

        // Another first-version file later (an earlier Kestrel ran again) leaves the kept copy.
        QVERIFY(writeFile(path, QByteArray(firstVersion).replace("\"played\": 3", "\"played\": 4")));
        QCOMPARE(record_file::load(path).records.record(Love, 1).played, 4);
        QCOMPARE(readFile(earlier), firstVersion);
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
        QTest::newRow("another version") << QByteArray(good).replace("\"version\": 2", "\"version\": 3");
        QTest::newRow("another program's JSON") << QByteArray(R"({"version": 1, "verses": []})");
        QTest::newRow("a count that is no count") << QByteArray(good).replace("\"played\": 1", "\"played\": -1");
        QTest::newRow("a verse that is no text") << QByteArray(good).replace("\"사랑\"", "7");
        VerseRecords reviewed;
        reviewed.gameCompleted(Love, 45, 50, 3, QDate(2026, 2, 27));
        const QByteArray withReview = reviewed.toJson();
        QTest::newRow("a review day that is no day") << QByteArray(withReview).replace("2026-02-28", "2026-02-30");
        QTest::newRow("a review step past the last") << QByteArray(withReview).replace("\"reviewStep\": 0", "\"reviewStep\": 7");
        QTest::newRow("a day of completion that is no day") << QByteArray(withReview).replace("2026-02-27", "yesterday");
        QTest::newRow("two levels") << QByteArray(R"({"format": "Kestrel verse records", "version": 2, "verses": [
            {"text": "사랑", "book": "요일", "chapter": "4", "verse": "16",
             "levels": [{"played": 1, "completed": 0}, {"played": 1, "completed": 0}]}]})");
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
