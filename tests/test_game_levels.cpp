#include "game_fixture.h"

#include <QTest>

using Level = GameRules::Level;
Q_DECLARE_METATYPE(GameRules::Level)

namespace {

// Words 하나님이 세상을 요 3장 16절, the reference's three last.
struct LevelGame : Game
{
    explicit LevelGame(Level level) : Game("하나님이 세상을", "요", "3", "16")
    {
        rules.setLevel(level);
        rules.GBox_Click(0);
    }

    // The box turns at the left edge, then at the right one.
    void turnLeftToRight()
    {
        rules.Pic_CMD.Left = 0;
        rules.Timer2_Timer();
    }
    void turnRightToLeft()
    {
        rules.Pic_CMD.Left = 509 - rules.Pic_CMD.Width;
        rules.Timer2_Timer();
    }
};

const QStringList Words{"하나님이", "세상을", "요", "3장", "16절"};

} // namespace

class TestGameLevels : public QObject
{
    Q_OBJECT

private slots:
    // 1단계 keeps its word until hit; from 2단계 the box takes a word at the
    // start and at each turn: the next in order on 0 of two, else (on 1) one
    // of the others not hit yet.
    void theBoxTakesAWordAtTheStartAndAtEachTurn_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<QList<int>>("script");
        QTest::addColumn<QStringList>("carried"); // at the start, after a turn, after another
        QTest::newRow("1단계 keeps its word") << Level::Look << QList<int>{3, 1, 4} << QStringList{"3장", "3장", "3장"};
        QTest::newRow("2단계 the next word") << Level::InOrder << QList<int>{0, 0, 0}
                                            << QStringList{"하나님이", "하나님이", "하나님이"};
        QTest::newRow("2단계 other words") << Level::InOrder << QList<int>{1, 3, 1, 0, 0}
                                          << QStringList{"16절", "세상을", "하나님이"};
        QTest::newRow("3단계 as 2단계") << Level::FromMemory << QList<int>{1, 1, 0, 1, 2}
                                       << QStringList{"요", "하나님이", "3장"};
    }
    void theBoxTakesAWordAtTheStartAndAtEachTurn()
    {
        QFETCH(Level, level);
        QFETCH(QList<int>, script);
        QFETCH(QStringList, carried);
        LevelGame game(level);
        game.random.script = script;
        game.rules.Command1_Click();
        QStringList seen{game.rules.Label_CMD};
        game.turnLeftToRight();
        QCOMPARE(game.rules.Move_Dir, -1);
        seen << game.rules.Label_CMD;
        game.turnRightToLeft();
        QCOMPARE(game.rules.Move_Dir, 1);
        seen << game.rules.Label_CMD;
        QVERIFY(game.rules.Pic_CMD.Left + game.rules.Pic_CMD.Width <= 508); // a wider word stays in the field
        QCOMPARE(seen, carried);
        QCOMPARE(game.rules.Pic_CMD.Width, 16.0 * game.rules.Label_CMD.size() + 12);
        // A box still moving the same way is not a turn.
        game.rules.Pic_CMD.Left = 200;
        game.random.script = {1, 0};
        game.rules.Timer2_Timer();
        QCOMPARE(game.rules.Label_CMD, carried.last());
    }

    // A word hit out of the verse's order: as written at 1단계; from 2단계 it
    // costs 5 points a character, sounds a miss, leaves its tile to be hit and
    // sends the box back to the left with another word.
    void aWordOutOfOrder_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<bool>("hit");
        QTest::newRow("1단계 a hit") << Level::Look << 15 << "\\right.wav" << true;
        QTest::newRow("2단계 a wrong word") << Level::InOrder << -15 << "\\whik.wav" << false;
        QTest::newRow("3단계 a wrong word") << Level::FromMemory << -15 << "\\whik.wav" << false;
    }
    void aWordOutOfOrder()
    {
        QFETCH(Level, level);
        QFETCH(int, score);
        QFETCH(QString, sound);
        QFETCH(bool, hit);
        LevelGame game(level);
        // 세상을 first; then at 2단계 the next word for the box.
        game.random.script = level == Level::Look ? QList<int>{1, 0} : QList<int>{1, 0, 0};
        game.rules.Command1_Click();
        QCOMPARE(game.rules.Label_CMD, QStringLiteral("세상을"));
        game.sound.played.clear();
        game.shootAndHit();
        QCOMPARE(game.app.Score, score);
        QCOMPARE(game.sound.played.first(), sound);
        QCOMPARE(game.rules.Word_Hit[1] == -1, hit);
        QCOMPARE(game.rules.Game_State, QStringLiteral("ing"));
        if (!hit) {
            QCOMPARE(game.rules.Label_CMD, QStringLiteral("하나님이"));
            QCOMPARE(game.rules.Pic_CMD.Left, 16.0);
            QCOMPARE(game.rules.Move_Dir, -1);
            QCOMPARE(game.rules.Pic_CMD.Top, 168.0);
            QVERIFY(game.rules.Pic_CMD.Visible && game.rules.Timer2_Enabled);
            // The arrow is spent on the wrong word: the bow is ready, and the
            // next tick does not judge the shot again.
            QVERIFY(!game.rules.Timer3_Enabled && game.rules.Img_Power_Visible);
            QCOMPARE(game.rules.Pic_Arrow.Top, 468.0);
            game.rules.Timer2_Timer();
            QCOMPARE(game.app.Score, score);
        }
    }

    // The wrong word's tile is red for FlashTicks ticks of the box, then a
    // word to find again; its word still waits to be hit.
    void aWrongWordsTileFlashesRed()
    {
        LevelGame game(Level::InOrder);
        game.random.script = {1, 0, 0};
        game.rules.Command1_Click();
        game.rules.Combo1_ListIndex = -1;
        game.rules.Pic_CMD.Left = 255;
        game.rules.Img_Power_MouseDown();
        game.rules.Img_Power_MouseUp();
        while (game.rules.Label_CMD == QStringLiteral("세상을"))
            game.tick();
        QCOMPARE(game.rules.tiles[1].color, GameRules::WordColor::Red);
        for (int i = 1; i < GameRules::FlashTicks; ++i) {
            game.rules.Timer2_Timer();
            QCOMPARE(game.rules.tiles[1].color, GameRules::WordColor::Red);
        }
        game.rules.Timer2_Timer();
        QCOMPARE(game.rules.tiles[1].color, GameRules::WordColor::ToFind);
        QCOMPARE(game.rules.Word_Hit[1], 0);
    }

    // A flash the clock ends leaves no red tile behind.
    void aGameEndingDuringAFlashClearsIt()
    {
        LevelGame game(Level::InOrder);
        game.random.script = {1, 0, 0};
        game.rules.Command1_Click();
        game.shootAndHit();
        QCOMPARE(game.rules.tiles[1].color, GameRules::WordColor::Red); // fewer ticks than the flash
        while (game.rules.Game_State == QStringLiteral("ing"))
            game.rules.Timer1_Timer();
        QCOMPARE(game.rules.tiles[1].color, GameRules::WordColor::ToFind);
    }

    // In order, the reference last, the game is won; with one word left the
    // box carries it without a draw.
    void aGameInOrderIsWon_data()
    {
        QTest::addColumn<Level>("level");
        QTest::newRow("2단계") << Level::InOrder;
        QTest::newRow("3단계") << Level::FromMemory;
    }
    void aGameInOrderIsWon()
    {
        QFETCH(Level, level);
        LevelGame game(level);
        game.random.script = {0, 0, 0, 0, 1, 1};
        game.rules.Command1_Click();
        QStringList offered;
        while (game.rules.Game_State == QStringLiteral("ing") && offered.size() < 10) {
            offered << game.rules.Label_CMD;
            game.shootAndHit();
        }
        QCOMPARE(offered, Words);
        QCOMPARE(game.random.script, (QList<int>{1, 1}));
        QCOMPARE(game.rules.Game_State, QStringLiteral("finish"));
        QCOMPARE(game.app.Score, 5 * (4 + 3 + 1 + 2 + 3));
        QCOMPARE(game.sound.played.last(), QStringLiteral("\\applous.WAV"));
        for (int i = 0; i < Words.size(); ++i)
            QVERIFY(!game.rules.wordHidden(i));
    }

    // A verse completed by heart says on its end sign when it comes back; a
    // review done on or after its day says so too. Below 3단계, nothing.
    void theEndSignSaysWhenTheVerseComesBack_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<int>("daysLater"); // of a second completion; -1: one completion only
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("first by heart") << Level::FromMemory << -1 << QStringList{"다음 복습: 3월 2일"};
        QTest::newRow("a review on its day") << Level::FromMemory << 1
                                             << QStringList{"오늘 복습을 마쳤습니다", "다음 복습: 3월 4일"};
        QTest::newRow("again before the day") << Level::FromMemory << 0 << QStringList{"다음 복습: 3월 2일"};
        QTest::newRow("in order") << Level::InOrder << -1 << QStringList{};
    }
    void theEndSignSaysWhenTheVerseComesBack()
    {
        QFETCH(Level, level);
        QFETCH(int, daysLater);
        QFETCH(QStringList, lines);
        LevelGame game(level);
        const auto win = [&game] {
            game.random.script = QList<int>(10, 0);
            game.rules.Command1_Click();
            for (int shot = 0; game.rules.Game_State == QStringLiteral("ing") && shot < 10; ++shot)
                game.shootAndHit();
            QCOMPARE(game.rules.Game_State, QStringLiteral("finish"));
        };
        win();
        if (daysLater >= 0) {
            game.rules.today = [daysLater] { return Game::Today.addDays(daysLater); };
            game.rules.GBox_Click(0);
            win();
        }
        QVERIFY(game.rules.notice.has_value());
        QCOMPARE(game.rules.notice->heading, QStringLiteral("완성!"));
        QCOMPARE(game.rules.notice->lines.mid(game.rules.notice->lines.size() - lines.size()), lines);
        QVERIFY(!game.rules.notice->lines.join(u' ').contains(QStringLiteral("복습")) || !lines.isEmpty());
    }

    // At 3단계 every tile, the reference's too, hides its word from the box
    // click on until the word is hit; the tile keeps its place and size.
    void wordsHideUntilHit_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("1단계") << Level::Look << false;
        QTest::newRow("2단계") << Level::InOrder << false;
        QTest::newRow("3단계") << Level::FromMemory << true;
    }
    void wordsHideUntilHit()
    {
        QFETCH(Level, level);
        QFETCH(bool, hidden);
        LevelGame game(level);
        const GameRules::Tile before = game.rules.tiles[4];
        for (int i = 0; i < Words.size(); ++i)
            QCOMPARE(game.rules.wordHidden(i), hidden);
        game.random.script = {0, 0};
        game.rules.Command1_Click();
        game.shootAndHit();
        QVERIFY(!game.rules.wordHidden(0));
        for (int i = 1; i < Words.size(); ++i)
            QCOMPARE(game.rules.wordHidden(i), hidden);
        QCOMPARE(game.rules.tiles[4].caption, before.caption);
        QCOMPARE(game.rules.tiles[4].R_cmd.Width, before.R_cmd.Width);
        QCOMPARE(game.rules.tiles[4].R_cmd.Left, before.R_cmd.Left);
        QVERIFY(game.rules.tiles[4].R_cmd.Visible);
    }

    // Opening the verse panel during a 3단계 game makes it count as 2단계, and
    // the panel says so; before the start, or at another level, nothing changes.
    void theVersePanelTurnsA3rdLevelGameInto2nd_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<bool>("duringTheGame");
        QTest::addColumn<Level>("counted");
        QTest::newRow("3단계 during the game") << Level::FromMemory << true << Level::InOrder;
        QTest::newRow("3단계 before the start") << Level::FromMemory << false << Level::FromMemory;
        QTest::newRow("2단계 during the game") << Level::InOrder << true << Level::InOrder;
        QTest::newRow("1단계 during the game") << Level::Look << true << Level::Look;
    }
    void theVersePanelTurnsA3rdLevelGameInto2nd()
    {
        QFETCH(Level, level);
        QFETCH(bool, duringTheGame);
        QFETCH(Level, counted);
        LevelGame game(level);
        if (!duringTheGame)
            game.rules.Label4_Click();
        game.rules.Command1_Click();
        if (duringTheGame)
            game.rules.Label4_Click();
        QCOMPARE(game.rules.countedLevel(), counted);
        QCOMPARE(game.rules.Label_PanelLevel.isEmpty(), counted == level);
        QCOMPARE(game.rules.level, level); // the words stay hidden
        game.rules.Label8_Click();
        while (game.rules.Game_State == QStringLiteral("ing"))
            game.rules.Timer1_Timer();
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        QCOMPARE(game.rules.countedLevel(), level);
        QVERIFY(game.rules.Label_PanelLevel.isEmpty());
    }

    // The level goes round 1 → 2 → 3 → 1 outside a running game, paused or not.
    void theLevelChangesOutsideARunningGame_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("changes");
        QTest::newRow("no verse") << "no" << true;
        QTest::newRow("ready") << "ready" << true;
        QTest::newRow("running") << "ing" << false;
        QTest::newRow("paused") << "paused" << false;
        QTest::newRow("finished") << "finish" << true;
    }
    void theLevelChangesOutsideARunningGame()
    {
        QFETCH(QString, state);
        QFETCH(bool, changes);
        Game game("하나님이 세상을", "요", "3", "16");
        QCOMPARE(game.rules.level, Level::Look);
        if (state != "no")
            game.rules.GBox_Click(0);
        if (state != "no" && state != "ready")
            game.rules.Command1_Click();
        if (state == "paused")
            game.rules.pause();
        while (state == "finish" && game.rules.Game_State == QStringLiteral("ing"))
            game.rules.Timer1_Timer();
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            game.rules.nextLevel();
            seen << QString::number(int(game.rules.level));
        }
        QCOMPARE(seen, (changes ? QStringList{"2", "3", "1"} : QStringList{"1", "1", "1"}));
    }

    // Past 1단계 the clock starts with time for every tile of the verse,
    // and says so, unless the player set it with ▲ ▼.
    void theClockFitsTheVersePastTheFirstLevel_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<int>("words"); // and the reference's three tiles
        QTest::addColumn<QString>("clockKey"); // pressed on box 1 before box 2 is chosen
        QTest::addColumn<int>("seconds");
        QTest::newRow("1단계 a minute") << Level::Look << 16 << "" << 60;
        QTest::newRow("2단계 short verse") << Level::InOrder << 5 << "" << 60;
        QTest::newRow("2단계 19 tiles") << Level::InOrder << 16 << "" << 100;
        QTest::newRow("3단계 19 tiles") << Level::FromMemory << 16 << "" << 120;
        QTest::newRow("▲ on the long verse") << Level::InOrder << 16 << "▲" << 130;
        QTest::newRow("▼ on the long verse") << Level::InOrder << 16 << "▼" << 70;
    }
    void theClockFitsTheVersePastTheFirstLevel()
    {
        QFETCH(Level, level);
        QFETCH(int, words);
        QFETCH(QString, clockKey);
        QFETCH(int, seconds);
        QStringList text;
        for (int i = 1; i <= words; ++i)
            text << QStringLiteral("말%1").arg(i);
        Game game(text.join(u' '), "요", "3", "16");
        for (int column = 0; const QString &value : {text.join(u' '), QString("요"), QString("3"), QString("17")})
            game.app.Verse_Table.setCell(1, column++, value);
        game.rules.setLevel(level);
        game.rules.GBox_Click(0);
        if (clockKey == "▲")
            game.rules.Command3_Click();
        if (clockKey == "▼")
            game.rules.Command4_Click();
        game.rules.GBox_Click(1);
        QCOMPARE(game.rules.Time_Left, seconds);
        const bool grown = clockKey.isEmpty() && seconds > 60;
        QCOMPARE(game.rules.clockFitsVerse(), grown);
        QCOMPARE(game.rules.notice.has_value() && game.rules.notice->lines.join(u' ').contains(game.rules.Label_T), grown);
        // A game played to the end, then again: the same start.
        game.rules.Command1_Click();
        game.rules.stopGame();
        game.rules.Command1_Click();
        QCOMPARE(game.rules.Time_Left, seconds);
    }

    void aLevelChosenForTheLaidOutVerseSetsItsClock()
    {
        Game game("하나 둘 셋 넷 다섯 여섯 일곱 여덟 아홉 열 열하나 열둘 열셋 열넷 열다섯 열여섯", "요", "3", "16");
        game.rules.GBox_Click(0);
        QCOMPARE(game.rules.Label_T, QStringLiteral("01:00"));
        game.rules.setLevel(Level::FromMemory);
        QCOMPARE(game.rules.Label_T, QStringLiteral("02:00"));
        QVERIFY(game.rules.notice && game.rules.notice->lines.first().contains(QStringLiteral("02:00")));
        game.rules.setLevel(Level::Look);
        QCOMPARE(game.rules.Label_T, QStringLiteral("01:00"));
    }
};

QTEST_APPLESS_MAIN(TestGameLevels)
#include "test_game_levels.moc"
