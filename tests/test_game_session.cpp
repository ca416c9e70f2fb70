/*
 * Runs game handlers through a GameSession and checks what happens around them: the signals sent,
 * the records written to disk, the level kept in the settings, and the answers given before a new
 * game or quitting. Each test builds its own session over one verse and a temporary record file,
 * but the settings are shared by the whole run, so a level chosen in one test is still stored in
 * the next.
 */
#include "play/game_session.h"
#include "game_fixture.h"
#include "verses/record_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(GameSession::ClassRoom)

namespace {

// A session over verse box 0 holding a verse, its records kept in a file of its own.
struct Session
{
    // The order of the members matters: they are destroyed from the last to the first, so the
    // session goes before the objects it was made from, and the folder goes after the AppState
    // whose writer saves into it.
    QTemporaryDir folder;
    AppState app;
    FixedMeasurer measurer;
    ScriptedRandom random;
    RecordingSound sound;
    std::unique_ptr<GameSession> session;

    Session()
    {
        for (int column = 0; const QString value : {"빛이 있으라", "창세기", "1", "3"})
            app.Verse_Table.setCell(0, column++, value);
        // Set before the session is made, so that no write of its can land outside the temporary
        // folder.
        app.recordFilePath = folder.filePath(QStringLiteral("records"));
        session = std::make_unique<GameSession>(app, measurer, random, sound);
    }

    // Waits for the writer first; otherwise a write still under way would look like no write at
    // all.
    bool recordsOnDisk()
    {
        app.recordWriter.wait();
        return QFileInfo::exists(app.recordFilePath);
    }
};

} // namespace

class TestGameSession : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsFolder;

private slots:
    void initTestCase()
    {
        // Settings of the test's own: on Windows they live in the registry, past the run.
        QCoreApplication::setOrganizationName(QStringLiteral("QVD"));
        QCoreApplication::setApplicationName(QStringLiteral("Kestrel game session test"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsFolder.path());
        // Levels left by an earlier run would change the level a new session starts at, and the
        // tests below count on 1 when nothing is stored.
        QSettings().clear();
    }

    // Choosing a box changes no record; the start does, and is written at once.
    void writesTheRecordsWhenAHandlerChangedThem()
    {
        Session s;
        QSignalSpy handled(s.session.get(), &GameSession::handled);
        QSignalSpy recordsChanged(s.session.get(), &GameSession::recordsChanged);
        s.session->run([](GameRules &rules) { rules.GBox_Click(0); });
        QCOMPARE(handled.size(), 1);
        QCOMPARE(recordsChanged.size(), 0);
        QVERIFY(!s.recordsOnDisk());

        s.session->run(&GameRules::Command1_Click);
        QCOMPARE(handled.size(), 2);
        QCOMPARE(recordsChanged.size(), 1);
        QVERIFY(s.recordsOnDisk());
        // Read back from the file, not from memory; the last argument is the level, 1 because none
        // was chosen.
        QCOMPARE(record_file::load(s.app.recordFilePath).records.record({"빛이 있으라", "창세기", "1", "3"}, 1).played, 1);

        s.session->run(&GameRules::Timer1_Timer); // a second of the clock: no change to the records
        QCOMPARE(recordsChanged.size(), 1);
    }

    // Records just restored from a back-up are on disk already: told, not written again.
    void recordsReplacedAreToldNotWritten()
    {
        Session s;
        // Changed directly, not through run(), so the session learns of it from recordsReplaced()
        // alone. The tick after that would write the file if the change still counted as new.
        s.app.verseRecords.gameStarted({"빛이 있으라", "창세기", "1", "3"}, 1, QDate(2026, 3, 1));
        QSignalSpy recordsChanged(s.session.get(), &GameSession::recordsChanged);
        s.session->recordsReplaced();
        QCOMPARE(recordsChanged.size(), 1);
        s.session->run(&GameRules::Timer1_Timer);
        QVERIFY(!s.recordsOnDisk());
    }

    void betweenGamesAndBeforeQuitting_data()
    {
        using Room = GameSession::ClassRoom;
        QTest::addColumn<bool>("gameRunning");
        QTest::addColumn<bool>("contestRunning");
        QTest::addColumn<GameSession::ClassRoom>("classRoom");
        QTest::addColumn<bool>("betweenGames");
        QTest::addColumn<QString>("question");
        QTest::newRow("neither") << false << false << Room::Closed << true << QString();
        QTest::newRow("a game") << true << false << Room::Closed << false << QStringLiteral("게임 중입니다. 프로그램을 끝낼까요?");
        QTest::newRow("a contest between turns") << false << true << Room::Closed << false << QStringLiteral("대항전 중입니다. 프로그램을 끝낼까요?");
        // Both flags are set here, and the contest's question wins over the game's.
        QTest::newRow("a contest's game") << true << true << Room::Closed << false << QStringLiteral("대항전 중입니다. 프로그램을 끝낼까요?");
        // An open room without a round blocks a new game, yet quitting needs no question.
        QTest::newRow("the class's room open") << false << false << Room::Open << false << QString();
        QTest::newRow("a round of the class's phones") << false << false << Room::RoundRunning << false
                                                       << QStringLiteral("휴대폰 게임 중입니다. 프로그램을 끝낼까요?");
    }
    void betweenGamesAndBeforeQuitting()
    {
        QFETCH(bool, gameRunning);
        QFETCH(bool, contestRunning);
        QFETCH(GameSession::ClassRoom, classRoom);
        QFETCH(bool, betweenGames);
        QFETCH(QString, question);

        Session s;
        s.session->setContestRunning(contestRunning);
        s.session->setClassRoom(classRoom);
        // The contest is set before the game starts, because the start itself is what gets
        // recorded.
        QCOMPARE(s.session->rules().recordsKept, !contestRunning);
        if (gameRunning)
            s.session->run([](GameRules &rules) {
                rules.GBox_Click(0);
                rules.Command1_Click();
            });
        QCOMPARE(s.session->betweenGames(), betweenGames);
        QCOMPARE(s.session->questionBeforeQuitting(), question);
        QCOMPARE(s.recordsOnDisk(), gameRunning && !contestRunning); // a contest's game leaves the records alone
    }

    // A phone's game on the PC keeps neither its level nor records.
    void aSessionThatKeepsNothing()
    {
        Session s;
        s.session->chooseLevel(GameRules::Level::FromMemory); // the player's level, kept
        // Shares the AppState with the first session, so a record made by this one would show up
        // in s.app.
        GameSession phone(s.app, s.measurer, s.random, s.sound, nullptr, GameSession::Keeps::Nothing);
        QCOMPARE(phone.rules().level, GameRules::Level::Look);
        phone.chooseLevel(GameRules::Level::InOrder);
        // On an ordinary session this leaves recordsKept true; here it must not switch the records
        // on.
        phone.setContestRunning(false);
        phone.run([](GameRules &rules) {
            rules.GBox_Click(0);
            rules.Command1_Click();
        });
        phone.run(&GameRules::stopGame);
        // Still 3, the player's FromMemory: neither the phone's start at 1 nor its choice of 2 was
        // stored.
        QCOMPARE(QSettings().value(QStringLiteral("game/level")).toInt(), 3);
        QVERIFY(!s.recordsOnDisk());
        QCOMPARE(s.app.verseRecords.record({"빛이 있으라", "창세기", "1", "3"}, 2).played, 0);
    }

    // The level chosen is kept; the next session starts at it. A running game keeps its own.
    void keepsTheLevelChosen()
    {
        {
            Session s;
            s.session->chooseLevel(GameRules::Level::InOrder);
            s.session->run([](GameRules &rules) {
                rules.GBox_Click(0);
                rules.Command1_Click();
            });
            // Ignored while the game runs; otherwise the level would go from 2 to 3, here and in
            // the settings.
            s.session->nextLevel();
            QCOMPARE(s.session->rules().level, GameRules::Level::InOrder);
        }
        Session next;
        QCOMPARE(next.session->rules().level, GameRules::Level::InOrder);
        next.session->nextLevel();
        // A third session, made just for this line, starts at 3: nextLevel() stores its result as
        // chooseLevel() does.
        QCOMPARE(Session().session->rules().level, GameRules::Level::FromMemory);
    }
};

QTEST_GUILESS_MAIN(TestGameSession)
#include "test_game_session.moc"
