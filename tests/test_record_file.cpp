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

        // Another first-version file later (an earlier Kestrel ran again)
        // leaves the kept copy and is kept beside it; the same bytes met
        // again are not kept twice.
        const QByteArray laterVersion = QByteArray(firstVersion).replace("\"played\": 3", "\"played\": 4");
        for (int time = 0; time < 2; ++time) {
            QVERIFY(writeFile(path, laterVersion));
            QCOMPARE(record_file::load(path).records.record(Love, 1).played, 4);
        }
        QCOMPARE(readFile(earlier), firstVersion);
        QCOMPARE(readFile(earlier + "-2"), laterVersion);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 3);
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
        QTest::newRow("verses that are no list") << QByteArray(good).replace("\"verses\": [", "\"verses\": 7, \"x\": [");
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

    // One damaged verse entry costs only itself: the sound entries around it
    // keep their records, the file as it was is kept aside whole, and the
    // next write leaves the damaged entry out.
    void aDamagedEntryIsLeftOutAndTheOthersKept_data()
    {
        QTest::addColumn<QByteArray>("entry");
        const QByteArray head = R"({"text": "사랑", "book": "요일", "chapter": "4", "verse": "16", )";
        const QByteArray level = R"({"played": 1, "completed": 0})";
        const QByteArray levels = R"("levels": [)" + level + ", " + level + ", " + level + "]";
        const auto withLevel = [&](const QByteArray &first) {
            return head + R"("levels": [)" + first + ", " + level + ", " + level + "]}";
        };
        QTest::newRow("games played below zero") << withLevel(R"({"played": -1, "completed": 0})");
        QTest::newRow("games played past the largest count") << withLevel(R"({"played": 2147483648, "completed": 0})");
        QTest::newRow("a fraction of a game") << withLevel(R"({"played": 1.5, "completed": 0})");
        QTest::newRow("a best score that is no number") << withLevel(R"({"played": 1, "completed": 0, "bestScore": "45"})");
        QTest::newRow("a day of completion that is no day") << withLevel(R"({"played": 1, "completed": 1, "lastCompleted": "yesterday"})");
        QTest::newRow("a level that is no object") << withLevel("7");
        QTest::newRow("a review day in the year 10000") << head + levels + R"(, "reviewDay": "10000-01-01", "reviewStep": 0})";
        QTest::newRow("a review day that is no day") << head + levels + R"(, "reviewDay": "2026-02-30", "reviewStep": 0})";
        QTest::newRow("a review step past the last") << head + levels + R"(, "reviewDay": "2026-02-28", "reviewStep": 7})";
        QTest::newRow("a review day without its step") << head + levels + R"(, "reviewDay": "2026-02-28"})";
        QTest::newRow("a fourth level") << head + R"("levels": [)" + level + ", " + level + ", " + level + ", " + level + "]}";
        QTest::newRow("two levels") << head + R"("levels": [)" + level + ", " + level + "]}";
        QTest::newRow("levels as an object") << head + R"("levels": {"1": )" + level + "}}";
        QTest::newRow("a verse that is no text") << QByteArray(R"({"text": 7, "book": "요일", "chapter": "4", "verse": "16", )") + levels + "}";
        QTest::newRow("an entry that is no object") << QByteArray("[1, 2]");
    }
    void aDamagedEntryIsLeftOutAndTheOthersKept()
    {
        QFETCH(QByteArray, entry);
        const VerseKey grace{"은혜", "엡", "2", "8"};
        const VerseKey peace{"평안", "요", "14", "27"};
        VerseRecords sound;
        sound.gameStarted(grace, 3);
        sound.gameCompleted(grace, 45, 20, 3, QDate(2026, 12, 1));
        sound.gameStarted(peace);
        sound.gameTimedOut(peace, -15);
        const QByteArray soundFile = sound.toJson();
        const QByteArray bytes = QByteArray(soundFile).replace("\"verses\": [", "\"verses\": [" + entry + ",");
        QTemporaryDir folder;
        const QString path = folder.filePath(record_file::FileName);
        QVERIFY(writeFile(path, bytes));

        record_file::Loaded loaded = record_file::load(path);
        QVERIFY(loaded.writable);
        QCOMPARE(loaded.entriesLeftOut, 1);
        QCOMPARE(loaded.records.toJson(), soundFile);
        QCOMPARE(loaded.records.review(grace), sound.review(grace));
        QVERIFY(loaded.keptAside.startsWith(path + ".damaged-"));
        QCOMPARE(readFile(loaded.keptAside), bytes);
        QCOMPARE(readFile(path), bytes);

        QVERIFY(record_file::save(loaded.records, path));
        const record_file::Loaded again = record_file::load(path);
        QCOMPARE(again.entriesLeftOut, 0);
        QCOMPARE(again.keptAside, QString());
        QCOMPARE(again.records.toJson(), soundFile);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    }

    // Two entries of one verse (a file edited by hand) are read as one: their
    // games add up, each best counts, the later review day holds. The next
    // write keeps one entry.
    void twoEntriesOfOneVerseAreMerged()
    {
        VerseRecords first, second;
        first.gameStarted(Love, 3);
        first.gameCompleted(Love, 40, 10, 3, QDate(2026, 12, 1));
        second.gameStarted(Love);
        second.gameStarted(Love, 3);
        second.gameCompleted(Love, 30, 25, 3, QDate(2026, 12, 5));
        const QByteArray one = first.toJson();
        const QByteArray other = second.toJson();
        const auto entryOf = [](const QByteArray &json) {
            const qsizetype start = json.indexOf('[') + 1;
            return json.mid(start, json.lastIndexOf(']') - start);
        };
        const QByteArray both = one.left(one.indexOf('[') + 1) + entryOf(one) + "," + entryOf(other) + one.mid(one.lastIndexOf(']'));

        const std::optional<VerseRecords> merged = VerseRecords::fromJson(both);
        QVERIFY(merged);
        QCOMPARE(merged->entriesLeftOut(), 0);
        QCOMPARE(merged->record(Love, 1), (VerseRecord{1, 0, {}, {}, {}}));
        QCOMPARE(merged->record(Love, 3), (VerseRecord{2, 2, 40, 25, QDate(2026, 12, 5)}));
        QCOMPARE(merged->review(Love), (Review{QDate(2026, 12, 6), 0}));
        QCOMPARE(merged->toJson().count("\"text\""), 1);
    }

    // Whatever the writer writes the reader reads: a file of the largest size
    // read comes back, and records that would make a bigger one are not written.
    void theLargestFileWrittenIsRead()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(record_file::FileName);
        const auto recordsWithText = [](qsizetype length) {
            VerseRecords records;
            records.gameStarted(VerseKey{QString(length, u'a'), "요", "3", "16"});
            return records;
        };
        const qsizetype fitting = record_file::MaxBytes - recordsWithText(0).toJson().size();
        const VerseRecords largest = recordsWithText(fitting);
        QVERIFY(record_file::save(largest, path));
        QCOMPARE(QFileInfo(path).size(), record_file::MaxBytes);
        const record_file::Loaded loaded = record_file::load(path);
        QCOMPARE(loaded.records.record(VerseKey{QString(fitting, u'a'), "요", "3", "16"}).played, 1);
        QVERIFY(QFile::exists(path));

        QVERIFY(!record_file::save(recordsWithText(fitting + 1), path));
        QCOMPARE(QFileInfo(path).size(), record_file::MaxBytes);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{record_file::FileName});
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
