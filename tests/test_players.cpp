/*
 * Tests the players of a data folder: the checked list of names and looks, the JSON file it is
 * written to, the records file that belongs to a player's id, and the back-up that carries them to
 * another install. A Family stands for one install; its AppState holds the list, the player
 * playing, that player's records and the path they are saved to, and the functions in players have
 * to change these together. Records are saved through recordWriter, so a test waits for it before
 * it looks at the files. A restart is played by calling loadAll again on the same folder.
 */
#include "file_bytes.h"
#include "verses/app_state.h"
#include "verses/backup_file.h"
#include "verses/players.h"
#include "verses/record_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const VerseKey Love{"사랑", "요일", "4", "16"};
// A fixed day, handed to the records instead of the clock's, so that the review days expected
// below can be worked out from it.
const QDate Today{2026, 12, 14};

// An install's data folder with its players.
struct Family
{
    // Declared before app and so destroyed after it: the folder is still there while the AppState
    // and its recordWriter go.
    QTemporaryDir dir;
    AppState app;

    Family()
    {
        // The paths must be set before loadAll, which looks for the players and their records in
        // dataFolder. The folder is still empty, so the app starts with the unnamed first player
        // alone.
        app.dataFolder = dir.path();
        app.selectionFilePath = dir.filePath("Kestrel.QVD");
        app.libraryFilePath = dir.filePath("Bible.QVD");
        players::loadAll(app, players::FirstId);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    int add(const QString &name)
    {
        // A refused player gives -1, which is no player's id, so a test that goes on with it fails
        // on a comparison instead of reading an empty optional.
        const std::optional<players::Player> added = players::addPlayer(app, name, 1, nullptr);
        return added ? added->id : -1;
    }
    // One completed game at 3단계 for the player playing, saved as the game window saves it.
    void complete()
    {
        app.verseRecords.gameStarted(Love, 3, Today);
        app.verseRecords.gameCompleted(Love, 100, 10, 3, Today);
        // Saves to the path of whoever is playing, so usePlayer has to come before complete(). The
        // file may not be written yet on return: wait() for the recordWriter before reading it.
        app.recordWriter.save(app.verseRecords, app.recordFilePath);
    }
    // Sorted by name, so that the result can be compared with a written list; folders are left
    // out.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

} // namespace

class TestPlayers : public QObject
{
    Q_OBJECT

private slots:
    void namesAreCheckedWhenAddedOrChanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("look");
        QTest::addColumn<QString>("problem"); // empty: taken
        // The blanks around a name are dropped before it is checked and stored, so this one is
        // kept as 하은, and the next row, blanks only, counts as empty.
        QTest::newRow("a name") << "  하은  " << 0 << "";
        QTest::newRow("empty") << "   " << 0 << "이름을 적으세요";
        // One character over the limit of 12.
        QTest::newRow("too long") << QString(13, u'가') << 0 << "12자까지";
        QTest::newRow("another's") << "서준" << 0 << "벌써 있는 이름";
        QTest::newRow("another's, other case") << "SEO" << 0 << "벌써 있는 이름";
        // The first player's stored name is empty, but this is what is shown for it, so nobody
        // else may take it.
        QTest::newRow("the unnamed first player's") << "플레이어 1" << 0 << "벌써 있는 이름";
        // Looks are counted from 0, so the number of looks is itself the first value out of range.
        QTest::newRow("no such look") << "하은" << players::Looks << "색을";
    }
    void namesAreCheckedWhenAddedOrChanged()
    {
        QFETCH(QString, name);
        QFETCH(int, look);
        QFETCH(QString, problem);
        // The same rules must hold both ways, so each row runs once by adding a fourth player and
        // once by changing 민지. She is the last in the list, so in both cases the player to look at
        // afterwards is last().
        for (const bool adding : {true, false}) {
            players::PlayerList list;
            QVERIFY(list.add("서준", 0));
            QVERIFY(list.add("seo", 0));
            const std::optional<players::Player> other = list.add("민지", 2);
            QString whyNot;
            const bool done = adding ? list.add(name, look, &whyNot).has_value() : list.change(other->id, name, look, &whyNot);
            QCOMPARE(done, problem.isEmpty());
            QVERIFY2(whyNot.contains(problem), qPrintable(whyNot));
            if (done)
                QCOMPARE(list.all().last().name, QStringLiteral("하은"));
        }
    }

    void idsAreNeverGivenTwice()
    {
        players::PlayerList list;
        // A new list already holds the first player, so the first id given out is 2.
        QCOMPARE(list.add("하은", 0)->id, 2);
        QCOMPARE(list.add("서준", 0)->id, 3);
        QVERIFY(list.remove(3));
        QCOMPARE(list.add("민지", 0)->id, 4); // not 3: its records are kept aside under that id
        QVERIFY(list.remove(players::FirstId));
        QVERIFY(list.remove(2));
        // By now 1, 2 and 3 are gone and 4 is the only player left; a list without players is not
        // allowed.
        QVERIFY(!list.remove(4)); // the last one stays
        // Fills the list up to the limit. It starts from the one player left, so the names run
        // from 아이1 on and do not clash.
        for (int n = list.all().size(); n < players::MaxPlayers; ++n)
            QVERIFY(list.add(QStringLiteral("아이%1").arg(n), 0));
        QString whyNot;
        QVERIFY(!list.add("열째", 0, &whyNot));
        QVERIFY(whyNot.contains("9명"));
        const std::optional<players::PlayerList> read = players::PlayerList::fromJson(list.toJson());
        QVERIFY(read);
        QCOMPARE(read->all(), list.all());
    }

    // The last id is given once: a file holding it reads back, and no
    // further player can share it (two would write one records file).
    void theLastIdIsGivenOnce()
    {
        const QByteArray nearTheEnd = R"({"format": "kestrel-players", "version": 1, "nextId": 999999999,
            "players": [{"id": 1, "name": "", "look": 0}]})";
        std::optional<players::PlayerList> list = players::PlayerList::fromJson(nearTheEnd);
        QVERIFY(list);
        // nextId in the file is the highest id there is, so this add uses it up and the next one
        // must be refused with a reason.
        QCOMPARE(list->add("하은", 0)->id, players::MaxId);
        QString whyNot;
        QVERIFY(!list->add("준호", 0, &whyNot));
        QVERIFY(!whyNot.isEmpty());
        // A list with no id left to give must still be accepted when read back, and the refusal
        // must outlast the writing and reading.
        list = players::PlayerList::fromJson(list->toJson());
        QVERIFY(list);
        QCOMPARE(list->all().size(), 2);
        QVERIFY(!list->add("준호", 0));
        // The highest id has nine digits, the most a records file name may have; otherwise this
        // player's file would be left out of back-ups read elsewhere.
        QVERIFY(players::isRecordFileName(players::recordFileName(players::MaxId)));
    }

    void aPlayersFileThatDoesNotReadWhole_data()
    {
        QTest::addColumn<QByteArray>("json");
        const QByteArray good = R"({"format": "kestrel-players", "version": 1, "nextId": 3,
            "players": [{"id": 1, "name": "", "look": 0}, {"id": 2, "name": "하은", "look": 1}]})";
        // The unchanged text must read, so that a row below is refused for the one thing it
        // changes and not for a slip in the text itself.
        QVERIFY(players::PlayerList::fromJson(good));
        QTest::newRow("not JSON") << QByteArray("{\"format\": ");
        // replace() changes the array it is called on, hence a copy of good for each row.
        QTest::newRow("a later version") << QByteArray(good).replace("\"version\": 1", "\"version\": 2");
        QTest::newRow("two players, one id") << QByteArray(good).replace("\"id\": 2", "\"id\": 1");
        // An empty name is allowed for id 1 only, where it stands for the unnamed first player.
        QTest::newRow("no name past the first") << QByteArray(good).replace("하은", "");
        QTest::newRow("a look out of range") << QByteArray(good).replace("\"look\": 1", "\"look\": 8");
        QTest::newRow("an id of 0") << QByteArray(good).replace("\"id\": 2", "\"id\": 0");
        QTest::newRow("the largest int as an id") << QByteArray(good).replace("\"id\": 2", "\"id\": 2147483647");
        // One past MaxId, 999999999. The row above goes up to the largest int, where counting one
        // further would overflow.
        QTest::newRow("an id of ten digits") << QByteArray(good).replace("\"id\": 2", "\"id\": 1000000000");
        QTest::newRow("a next id past the last") << QByteArray(good).replace("\"nextId\": 3", "\"nextId\": 1000000001");
        QTest::newRow("no players") << QByteArray(R"({"format": "kestrel-players", "version": 1, "players": []})");
    }
    void aPlayersFileThatDoesNotReadWhole()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!players::PlayerList::fromJson(json));
        // Set aside byte for byte; the first player plays, and the others' records stay.
        Family family;
        QVERIFY(writeFile(family.path(players::FileName), json));
        QVERIFY(writeFile(family.path("Kestrel-2.records"), "records of 하은"));
        // Player 2 is asked for, but with the list unreadable there is no such player, so the
        // first one plays.
        const QString notice = players::loadAll(family.app, 2);
        QVERIFY(notice.contains("플레이어 목록을 읽을 수 없어서"));
        QCOMPARE(family.app.players.all(), players::PlayerList().all());
        QCOMPARE(family.app.playerId, players::FirstId);
        const QStringList aside = QDir(family.dir.path()).entryList({"Kestrel.players.damaged-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(family.path(aside.first())), json);
        QCOMPARE(readFile(family.path("Kestrel-2.records")), QByteArray("records of 하은"));
    }

    // Each player's stars and review days are their own, in files named by id.
    void eachPlayerKeepsTheirOwnRecords()
    {
        Family family;
        family.complete();
        family.app.recordWriter.wait();
        QCOMPARE(family.files(), QStringList{"Kestrel.records"}); // one player: the files as ever

        const int haeun = family.add("하은");
        // The players file appears with the second player. 하은 has no records file yet, as she has
        // not played.
        QCOMPARE(family.files(), (QStringList{"Kestrel.players", "Kestrel.records"}));
        QCOMPARE(players::usePlayer(family.app, haeun), QString());
        QCOMPARE(family.app.recordFilePath, family.path("Kestrel-2.records"));
        // usePlayer swaps the records in memory as well as the path. Were only the path changed,
        // the first player's stars would be saved into her file.
        QCOMPARE(family.app.verseRecords.highestLevelCompleted(Love), 0);
        QVERIFY(!family.app.verseRecords.review(Love).day.isValid());
        family.app.verseRecords.gameStarted(Love, 1, Today);
        family.app.verseRecords.gameCompleted(Love, 50, 5, 1, Today);
        family.app.recordWriter.save(family.app.verseRecords, family.app.recordFilePath);
        family.app.recordWriter.wait();

        // After a restart, with the players file as it was written.
        AppState again;
        // A fresh AppState that knows the folder and nothing else, so what follows can only come
        // from the files.
        again.dataFolder = family.dir.path();
        players::loadAll(again, players::FirstId);
        QCOMPARE(again.players.all().size(), 2);
        QCOMPARE(again.verseRecords.highestLevelCompleted(Love), 3);
        // A game completed at level 3 on Today asks for a review the day after, 2026-12-15. Her
        // game at level 1 brings no review day, as checked further down.
        QCOMPARE(again.verseRecords.review(Love).day, Today.addDays(1));
        players::usePlayer(again, haeun);
        QCOMPARE(again.verseRecords.highestLevelCompleted(Love), 1);
        QVERIFY(!again.verseRecords.review(Love).day.isValid());

        // A new name and look keep the same file.
        QVERIFY(players::changePlayer(again, haeun, "하은이", 5, nullptr));
        // Read from the file and not from again.players, to show that the change was written and
        // not merely made in memory.
        QCOMPARE(players::load(again.dataFolder + "/" + players::FileName).list.find(haeun)->name, QStringLiteral("하은이"));
        QCOMPARE(again.recordFilePath, family.path("Kestrel-2.records"));
    }

    void aRemovedPlayersRecordsAreSetAside()
    {
        Family family;
        const int haeun = family.add("하은");
        players::usePlayer(family.app, haeun);
        family.complete();
        // The comma makes the wait come first: the file is read once the writer is done, all
        // within the one initialiser.
        const QByteArray records = (family.app.recordWriter.wait(), readFile(family.path("Kestrel-2.records")));
        QString keptAs;
        QVERIFY(players::removePlayer(family.app, haeun, &keptAs, nullptr));
        QVERIFY(keptAs.startsWith(family.path("Kestrel-2.records.removed-")));
        QCOMPARE(readFile(keptAs), records);
        QVERIFY(!QFile::exists(family.path("Kestrel-2.records")));
        // The one playing was removed: the first player plays on.
        QCOMPARE(family.app.playerId, players::FirstId);
        QCOMPARE(family.app.recordFilePath, family.path("Kestrel.records"));
        // With 하은 gone the first player is the only one left, so the removal is refused.
        QVERIFY(!players::removePlayer(family.app, players::FirstId, &keptAs, nullptr)); // never the last
        // A new player of the same name starts afresh, in a file of their own.
        const int again = family.add("하은");
        // Not 2 again: that id's records lie aside under their old name, and a new file with the
        // same id could be taken for theirs.
        QCOMPARE(again, 3);
        players::usePlayer(family.app, again);
        QCOMPARE(family.app.verseRecords.highestLevelCompleted(Love), 0);
    }

    // Every rule of the records file holds for each player's.
    void aDamagedPlayerRecordsFileIsSetAside()
    {
        Family family;
        const int haeun = family.add("하은");
        // Written before usePlayer, which is what reads the file and finds it damaged. The path
        // keeps its usual name, so the next save starts a new file there.
        QVERIFY(writeFile(family.path("Kestrel-2.records"), "not records"));
        players::usePlayer(family.app, haeun);
        QCOMPARE(family.app.recordFilePath, family.path("Kestrel-2.records"));
        QVERIFY(!QFile::exists(family.path("Kestrel-2.records")));
        const QStringList aside = QDir(family.dir.path()).entryList({"Kestrel-2.records.damaged-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(family.path(aside.first())), QByteArray("not records"));
    }

    void aPlayersFileThatCannotBeWrittenLeavesTheListAsItWas()
    {
        Family family;
        // A file cannot be written over a folder of the same name, whatever rights the user
        // running the test has, which read-only permissions would not ensure.
        QVERIFY(QDir(family.dir.path()).mkdir(players::FileName)); // a folder where the file would go
        QString whyNot;
        QVERIFY(!players::addPlayer(family.app, "하은", 0, &whyNot));
        QVERIFY(!whyNot.isEmpty());
        // The list in memory must not run ahead of the file: a player shown but not written would
        // be gone at the next start.
        QCOMPARE(family.app.players.all().size(), 1);
    }

    // A back-up holds every player's records and brings them into an empty
    // install byte for byte; players there before and not in it are kept aside.
    void aBackupCarriesEveryPlayer()
    {
        Family from;
        QVERIFY(writeFile(from.app.selectionFilePath, "a;b;c;d;\r\n"));
        from.complete();
        players::usePlayer(from.app, from.add("하은"));
        from.complete();
        from.add("서준"); // no records yet
        // The back-up is collected from the files on disk, so the last save has to be finished
        // first.
        from.app.recordWriter.wait();
        const QString backup = from.path("family.kbackup");
        QStringList paths{from.app.selectionFilePath, from.app.libraryFilePath};
        paths += players::files(from.app);
        QVERIFY(backup_file::save(*backup_file::collect(paths, nullptr), backup));

        Family to;
        players::usePlayer(to.app, to.add("남")); // id 2 here too
        const QByteArray strangersRecords = "records of 남";
        // Written after usePlayer has run, so that it is not read as a damaged records file and
        // moved away before the restore.
        QVERIFY(writeFile(to.path("Kestrel-2.records"), strangersRecords));
        QStringList toPaths{to.app.selectionFilePath, to.app.libraryFilePath};
        toPaths += players::files(to.app);
        // The paths name the files this install knows; the function lets in further names from the
        // back-up, for players who do not exist here yet.
        const backup_file::Read read = backup_file::read(backup, toPaths, &players::isRecordFileName);
        QVERIFY(read.files);
        QStringList keptAside;
        QVERIFY(backup_file::restore(*read.files, &keptAside, nullptr));
        // The back-up lies in the same folder but is not part of itself, so it is passed over.
        for (const QString &name : from.files())
            if (name != "family.kbackup")
                QCOMPARE(readFile(to.path(name)), readFile(from.path(name)));
        const QStringList strangers = keptAside.filter("Kestrel-2.records.before-restore-");
        QCOMPARE(strangers.size(), 1);
        QCOMPARE(readFile(strangers.first()), strangersRecords);
        players::loadAll(to.app, 2);
        QCOMPARE(to.app.players.all(), from.app.players.all());
        QCOMPARE(to.app.verseRecords.highestLevelCompleted(Love), 3);
    }

    // The player who played last comes back at the next start and after a
    // back-up is restored on another PC, whatever that PC's setting says;
    // a players file that names no one, or one gone, gives the player chosen.
    void thePlayerWhoPlayedLastComesBack()
    {
        Family from;
        const int haeun = from.add("하은");
        from.add("준호");
        // choosePlayer leaves the choice in the players file; usePlayer only switches for the
        // running app, which is why eachPlayerKeepsTheirOwnRecords is back at the first player
        // after its restart.
        players::choosePlayer(from.app, haeun);
        QCOMPARE(from.app.playerId, haeun);
        players::loadAll(from.app, players::FirstId);
        QCOMPARE(from.app.playerId, haeun);

        const QString backup = from.path("family.kbackup");
        QStringList paths{from.app.selectionFilePath, from.app.libraryFilePath};
        paths += players::files(from.app);
        QVERIFY(backup_file::save(*backup_file::collect(paths, nullptr), backup));
        Family to;
        // Of the players' files only the list is named here, and it is the list that carries who
        // played last.
        const backup_file::Read read = backup_file::read(backup, {to.app.selectionFilePath, to.app.libraryFilePath,
                                                                  players::listPath(to.app)}, &players::isRecordFileName);
        QVERIFY(read.files);
        QVERIFY(backup_file::restore(*read.files, nullptr, nullptr));
        players::loadAll(to.app, players::FirstId);
        QCOMPARE(to.app.playerId, haeun);

        QVERIFY(players::removePlayer(to.app, haeun, nullptr, nullptr));
        // With 하은 removed the file names nobody, so the player asked for is used: 3, which is 준호.
        players::loadAll(to.app, 3);
        QCOMPARE(to.app.playerId, 3);
    }

    // Only names a player's records file can have come out of a back-up.
    void aBackupCannotNameAnyOtherFile()
    {
        const QStringList names{"Kestrel.records", "Kestrel-2.records", "Kestrel-123456789.records"};
        for (const QString &name : names)
            QVERIFY2(players::isRecordFileName(name), qPrintable(name));
        // Near misses: a path before or after the name, ids of 0, below 0 and of ten digits, an
        // added ending, another case, and a line break at the end, which a pattern closed by a
        // plain $ would let through.
        const QStringList others{"../Kestrel-2.records", "Kestrel-2.records/../x", "Kestrel-0.records", "Kestrel--1.records",
                                 "Kestrel-2.records.exe", "kestrel-2.records", "Kestrel-1234567890.records", "Kestrel-2.records\n"};
        for (const QString &name : others)
            QVERIFY2(!players::isRecordFileName(name), qPrintable(name));

        QTemporaryDir dir;
        const QByteArray backup = R"({"format": "kestrel-backup", "version": 1, "files": {"Kestrel-7.records": "eA==", "../evil.records": "eA==", "Kestrel.QVD": null}})";
        QVERIFY(writeFile(dir.filePath("b.kbackup"), backup));
        const backup_file::Read read = backup_file::read(dir.filePath("b.kbackup"), {dir.filePath("Kestrel.QVD")}, &players::isRecordFileName);
        QVERIFY(read.files);
        QStringList paths;
        for (const backup_file::File &file : *read.files)
            paths << file.path;
        // The path handed in comes first, even with null as its content, then the records file,
        // placed in the same folder. The name that leads out of the folder is dropped without
        // making the rest unreadable.
        QCOMPARE(paths, (QStringList{dir.filePath("Kestrel.QVD"), dir.filePath("Kestrel-7.records")}));
    }
};

// Nothing here draws, so a core application is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestPlayers)
#include "test_players.moc"
