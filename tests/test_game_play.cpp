/*
 * Drives the game's rules through a whole play by calling their click and timer handlers directly,
 * so time passes only when a test says so. Each test builds its own Game, puts the rules into a
 * state with a box click and a start, then reads back plain fields such as positions, timer flags,
 * score and the list of sounds. A test that needs an exact spot writes the box or arrow position
 * straight into the rules before one timer step. Tests about doing nothing compare two snapshots
 * taken around the call. The order box click, start, shot, ticks matters throughout, since the
 * handlers act according to Game_State.
 */
#include "game_fixture.h"

#include <QTest>

namespace {

// What a guarded handler must leave untouched.
QStringList snapshot(const Game &game)
{
    // The notice, the chosen speed, Word_Hit and the verse panel's visibility are not part of the
    // snapshot. A handler that only shows a hint, or a panel opened and closed again, therefore
    // still counts as having changed nothing.
    const GameRules &r = game.rules;
    // The sounds enter as a count, so one extra sound is enough to make two snapshots differ.
    QStringList state{r.Game_State,
                      QString::number(game.app.Score),
                      r.Label_T,
                      QString::number(r.Time_Limit),
                      QString::number(r.Time_Left),
                      r.Label1,
                      r.Label_CMD,
                      QString::number(game.sound.played.size())};
    for (const bool flag : {r.Pic_Score_Visible, r.Timer1_Enabled, r.Timer2_Enabled, r.Timer3_Enabled,
                            r.Img_Power_Visible, r.Pic_Men_Visible, r.Pic_Arrow.Visible, r.Pic_CMD.Visible, r.Paused})
        state << QString::number(flag);
    for (const double place : {r.Pic_CMD.Left, r.Pic_CMD.Top, r.Pic_Arrow.Left, r.Pic_Arrow.Top})
        state << QString::number(place);
    state << QString::number(r.Pic_Men_Frame) << QString::number(r.Hit_Flag) << QString::number(r.Move_Dir);
    // One string per tile joins caption, colour number and visibility, so a change in the number
    // of tiles shows as well as a change in one of them.
    for (const GameRules::Tile &tile : r.tiles)
        state << tile.caption + QString::number(int(tile.color)) + QString::number(tile.R_cmd.Visible);
    return state;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the rows for the slot
// of the same name. The column names and types there must match the QFETCH lines, or the fetch
// fails when the test runs.
class TestGamePlay : public QObject
{
    Q_OBJECT

private slots:
    // Box click, start, four words each offered once in the drawn order, hits,
    // blue tiles, applause and the score panel.
    void aWholeGameIsWonWordByWord()
    {
        Game game("사랑", "요일", "4", "16"); // words 사랑, 요일, 4장, 16절
        // Each number is an index into the words still left: 2 of four gives 4장, 0 of 사랑, 요일, 16절
        // gives 사랑, 1 of 요일, 16절 gives 16절, and 0 gives 요일.
        game.random.script = {2, 0, 1, 0};    // among the words not hit yet
        game.rules.GBox_Click(0);
        QCOMPARE(game.rules.Game_State, QStringLiteral("ready"));
        QCOMPARE(game.rules.Label_T, QStringLiteral("01:00"));
        QCOMPARE(game.sound.played, QStringList{"\\box.wav"});

        game.rules.Command1_Click();
        QCOMPARE(game.rules.Game_State, QStringLiteral("ing"));
        // The arrow's timer stays off until a shot; only the clock and the box run from the start.
        QVERIFY(game.rules.Timer1_Enabled && game.rules.Timer2_Enabled && !game.rules.Timer3_Enabled);
        QVERIFY(game.rules.Pic_Men_Visible && game.rules.Img_Power_Visible && !game.rules.Pic_Arrow.Visible);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(game.rules.tiles[i].color, GameRules::WordColor::PaleGreen);

        QStringList offered;
        // The last hit itself moves the state on to "finish", which ends this loop. The QVERIFY at
        // its end returns from the test at a fifth word, so a game that never finishes cannot hang
        // here.
        while (game.rules.Game_State == QStringLiteral("ing")) {
            offered << game.rules.Label_CMD;
            // The box grows with its word: 사랑 has 2 characters and gives 16 x 2 + 12 = 44, 16절 has
            // 3 and gives 60. The shape inside stays 4 narrower.
            QCOMPARE(game.rules.Pic_CMD.Width, 16.0 * game.rules.Label_CMD.size() + 12);
            QCOMPARE(game.rules.Shape_CMD_Width, 16.0 * game.rules.Label_CMD.size() + 8);
            game.shootAndHit();
            QVERIFY(offered.size() <= 4);
        }
        QCOMPARE(offered, (QStringList{"4장", "사랑", "16절", "요일"}));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(game.rules.tiles[i].color, GameRules::WordColor::Blue);
            // -1 marks a word as hit; a word still waiting holds 0.
            QCOMPARE(game.rules.Word_Hit[i], -1);
        }
        // 5 points a character: three words of 2 and one of 3 make 9 characters, so 45, the text
        // the score panel must show below.
        QCOMPARE(game.app.Score, 5 * (2 + 2 + 2 + 3));
        QCOMPARE(game.sound.played.count("\\right.wav"), 4);
        QCOMPARE(game.sound.played.count("\\whik.wav"), 0);
        // The applause has to come after the sound of the last hit, hence the look at the last
        // entry and not just at a count.
        QCOMPARE(game.sound.played.last(), QStringLiteral("\\applous.WAV"));
        QCOMPARE(game.rules.Game_State, QStringLiteral("finish"));
        QVERIFY(!game.rules.Timer1_Enabled && !game.rules.Timer2_Enabled && !game.rules.Timer3_Enabled);
        QVERIFY(!game.rules.Pic_Men_Visible && !game.rules.Pic_Arrow.Visible);
        QCOMPARE(game.rules.Label_T, QStringLiteral("01:00")); // the clock keeps the time that was left

        game.rules.Label7_Click();
        QVERIFY(game.rules.Pic_Score_Visible);
        QCOMPARE(game.rules.Label1, QStringLiteral("45"));
        game.rules.Pic_Score_Click();
        QVERIFY(!game.rules.Pic_Score_Visible);
    }

    // The course of one hit, tick by tick: judged when the arrow stands at 168,
    // box and arrow rise together, the tile turns blue on the fourth tick after.
    void aHitBoxRisesWithTheArrowAndItsTileTurnsBlue()
    {
        Game game("사랑", "요일", "4", "16");
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        // With no speed chosen the box stands still, so the position set next still holds when the
        // arrow arrives six ticks later.
        game.rules.Combo1_ListIndex = -1;
        // The arrow flies up at 262. A box 44 wide placed at 255 reaches to 299, so the line lies
        // well inside it.
        game.rules.Pic_CMD.Left = 255;
        game.rules.Img_Power_MouseDown();
        QCOMPARE(game.rules.Pic_Men_Frame, 1);
        game.rules.Img_Power_MouseUp();
        QVERIFY(!game.rules.Img_Power_Visible && game.rules.Pic_Arrow.Visible);

        // The arrow starts at 468 and climbs 50 a tick. After five ticks it is at 218, still below
        // the band where a shot is judged.
        for (const double top : {418, 368, 318, 268, 218}) {
            game.tick();
            QCOMPARE(game.rules.Pic_Arrow.Top, top);
            QCOMPARE(game.rules.Hit_Flag, 0);
        }
        // The sixth tick brings the arrow to 168 and judges it within the same tick. The hit stops
        // the box's own timer, so from here the box no longer moves sideways.
        game.tick();
        QCOMPARE(game.rules.Pic_Arrow.Top, 168.0);
        QCOMPARE(game.rules.Hit_Flag, -1);
        QVERIFY(!game.rules.Timer2_Enabled);
        // No script is set, and the checks on tile 0 count on the first word being the one drawn.
        QCOMPARE(game.app.Score, 5 * game.rules.tiles[0].caption.size());

        // Three ticks of rising, with the tile still pale: the points come at once, the colour
        // only when the box has left.
        for (const double top : {118, 68, 18}) {
            game.tick();
            QCOMPARE(game.rules.Pic_CMD.Top, top);
            QCOMPARE(game.rules.Pic_Arrow.Top, top);
            QCOMPARE(game.rules.tiles[0].color, GameRules::WordColor::PaleGreen);
        }
        // One more step of 50 from 18 would take the box off the top. Instead the tile turns blue
        // and the box is back on its row at 168, moving again.
        game.tick();
        QCOMPARE(game.rules.tiles[0].color, GameRules::WordColor::Blue);
        QCOMPARE(game.rules.Pic_CMD.Top, 168.0);
        QCOMPARE(game.rules.Pic_CMD.Left, 255.0); // the next word appears where the last box stopped
        QVERIFY(game.rules.Timer2_Enabled);
        // The new word is already up, yet the bow stays away for one more tick, until the arrow
        // has been put back. The player cannot shoot in between.
        QVERIFY(!game.rules.Img_Power_Visible);
        game.tick();
        QVERIFY(!game.rules.Timer3_Enabled && !game.rules.Pic_Arrow.Visible);
        QVERIFY(game.rules.Img_Power_Visible);
        QCOMPARE(game.rules.Pic_Men_Frame, 0);
        QCOMPARE(QPointF(game.rules.Pic_Arrow.Left, game.rules.Pic_Arrow.Top), QPointF(262, 468));
    }

    // Follows the clock through all its ticks, and leaves a shot in the air so that the time-out
    // has an arrow to hide.
    void aGameWithThirtySecondsTimesOut()
    {
        Game game("사랑", "요일", "4", "16");
        // One click takes 30 seconds off the 60 a new game starts with.
        game.rules.Command4_Click();
        QCOMPARE(game.rules.Label_T, QStringLiteral("00:30"));
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        game.rules.Img_Power_MouseDown();
        game.rules.Img_Power_MouseUp();
        game.tick();
        // Emptied here so that the place of a sound in the list equals the number of clock ticks
        // before it.
        game.sound.played.clear();

        game.rules.Timer1_Timer();
        QCOMPARE(game.rules.Label_T, QStringLiteral("00:29"));
        for (int second = 28; second >= 0; --second) {
            game.rules.Timer1_Timer();
            // The warning sound changes at the step from 10 to 9 seconds: 00:10 still has the
            // normal one, 00:09 the first of the other.
            QCOMPARE(game.sound.played.last(), second >= 10 ? QStringLiteral("\\timer.wav") : QStringLiteral("\\clock2.wav"));
        }
        QCOMPARE(game.rules.Label_T, QStringLiteral("00:00"));
        // The ticks showing 00:29 down to 00:10 are 20 and fill places 0 to 19, so 00:09 lands on
        // place 20. This also proves one sound a tick.
        QCOMPARE(game.sound.played.indexOf("\\clock2.wav"), 20); // first on the tick that shows 00:09
        // Reaching 00:00 does not end the game; the tick after it does. Thirty seconds therefore
        // take 31 ticks.
        QCOMPARE(game.rules.Game_State, QStringLiteral("ing"));

        game.rules.Timer1_Timer();
        QCOMPARE(game.sound.played.last(), QStringLiteral("\\timeout.wav"));
        QCOMPARE(game.rules.Game_State, QStringLiteral("finish"));
        QCOMPARE(game.rules.Label_T, QStringLiteral("00:00"));
        QVERIFY(!game.rules.Timer1_Enabled && !game.rules.Timer2_Enabled && !game.rules.Timer3_Enabled);
        QVERIFY(!game.rules.Pic_Men_Visible && !game.rules.Pic_Arrow.Visible && !game.rules.Img_Power_Visible &&
                !game.rules.Pic_CMD.Visible);

        // The next game puts the arrow back and the box on its row.
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        QCOMPARE(QPointF(game.rules.Pic_Arrow.Left, game.rules.Pic_Arrow.Top), QPointF(262, 468));
        QCOMPARE(game.rules.Pic_CMD.Top, 168.0);
        QCOMPARE(game.rules.Label_T, QStringLiteral("00:30"));
    }

    // One target-box tick: turning at the edges, moving, judging an arrow in the band.
    void theTargetBoxTurnsMovesAndIsJudged_data()
    {
        QTest::addColumn<double>("arrowTop");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("directionAfter");
        QTest::addColumn<double>("leftAfter");
        // Speed 0 moves the box 15 a tick, and direction 1 means to the left, so 255 becomes 240.
        // The box still makes this move on the tick that hits.
        QTest::newRow("arrow at 160 is judged") << 160.0 << 255.0 << 30.0 << 0 << 1 << "\\right.wav" << 1 << 240.0;
        QTest::newRow("arrow at 208 is not") << 208.0 << 255.0 << 30.0 << 0 << 1 << "" << 1 << 240.0;
        // The box is judged where it stood before the move. After the move it would span 247 to
        // 277 and the line at 262 would hit. Both edges are exclusive, as the next row shows with
        // 232 + 30 = 262.
        QTest::newRow("left edge exactly on the line misses") << 168.0 << 262.0 << 30.0 << 0 << 1 << "\\whik.wav" << 1 << 247.0;
        QTest::newRow("right edge exactly on the line misses") << 168.0 << 232.0 << 30.0 << 0 << 1 << "\\whik.wav" << 1 << 217.0;
        QTest::newRow("left exactly 16 does not turn") << 468.0 << 16.0 << 30.0 << 0 << 1 << "" << 1 << 1.0;
        // The turn comes before the move: at 15 the direction becomes -1, to the right, and the
        // same tick takes the box to 30 instead of 0.
        QTest::newRow("left below 16 turns right") << 468.0 << 15.0 << 30.0 << 0 << 1 << "" << -1 << 30.0;
        QTest::newRow("left exactly 508 - width does not turn") << 468.0 << 478.0 << 30.0 << 0 << -1 << "" << -1 << 493.0;
        QTest::newRow("left past 508 - width turns left") << 468.0 << 479.0 << 30.0 << 0 << -1 << "" << 1 << 464.0;
        // At 10 the box is below 16 and turns right, then it is also past 508 - 500 = 8 and turns
        // left. The right-edge test runs last and wins, so the box goes from 10 to -5.
        QTest::newRow("a box wider than 492 meets both tests and moves left") << 468.0 << 10.0 << 500.0 << 0 << -1 << "" << 1 << -5.0;
        // The speeds step by 15, 20 and 30 for indexes 0, 1 and 2; here 200 - 20 = 180.
        QTest::newRow("60Km") << 468.0 << 200.0 << 30.0 << 1 << 1 << "" << 1 << 180.0;
        QTest::newRow("100Km") << 468.0 << 200.0 << 30.0 << 2 << -1 << "" << -1 << 230.0;
        QTest::newRow("no speed chosen: the box stands and is still judged") << 168.0 << 255.0 << 30.0 << -1 << 1 << "\\right.wav" << 1 << 255.0;
    }
    void theTargetBoxTurnsMovesAndIsJudged()
    {
        QFETCH(double, arrowTop);
        QFETCH(double, left);
        QFETCH(double, width);
        QFETCH(int, speed);
        QFETCH(int, direction);
        QFETCH(QString, sound);
        QFETCH(int, directionAfter);
        QFETCH(double, leftAfter);
        Game game("사랑", "요일", "4", "16");
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        game.sound.played.clear();
        // No shot is fired. The box tick judges by the arrow's position alone, so placing it is
        // enough; 468, its resting place, lies outside the band.
        game.rules.Pic_Arrow.Top = arrowTop;
        game.rules.Pic_CMD.Left = left;
        game.rules.Pic_CMD.Width = width;
        game.rules.Combo1_ListIndex = speed;
        game.rules.Move_Dir = static_cast<int16_t>(direction);

        game.rules.Timer2_Timer();
        QCOMPARE(game.sound.played.join(""), sound);
        QCOMPARE(game.rules.Move_Dir, directionAfter);
        QCOMPARE(game.rules.Pic_CMD.Left, leftAfter);
        QCOMPARE(game.rules.Hit_Flag, sound == "\\right.wav" ? -1 : 0);
        // A hit stops the box so that it can rise with the arrow; a miss lets it run on.
        QCOMPARE(game.rules.Timer2_Enabled, sound != "\\right.wav");
    }

    // A score that would leave 16 bits stays where it is; the rest of the step runs.
    void theScoreStaysWithinSixteenBits_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<double>("boxLeft");
        QTest::addColumn<int>("expected");
        // 사랑 is worth 10: 32757 + 10 = 32767 just fits, while 32758 + 10 would be one too many and
        // the score is left alone, not cut to the limit.
        QTest::newRow("hit up to the top") << 32757 << 255.0 << 32767;   // 5 x 2 characters
        QTest::newRow("hit past the top") << 32758 << 255.0 << 32758;
        // A miss costs 5: -32763 - 5 = -32768 just fits, and from -32764 it would not. The box at
        // 400 lies to the right of the arrow's line.
        QTest::newRow("miss down to the bottom") << -32763 << 400.0 << -32768;
        QTest::newRow("miss past the bottom") << -32764 << 400.0 << -32764;
    }
    void theScoreStaysWithinSixteenBits()
    {
        QFETCH(int, score);
        QFETCH(double, boxLeft);
        QFETCH(int, expected);
        Game game("사랑", "요일", "4", "16");
        game.random.script = {0}; // 사랑
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        // Set after the start, because a new game begins at 0.
        game.app.Score = static_cast<int16_t>(score);
        game.rules.Combo1_ListIndex = -1;
        game.rules.Pic_CMD.Left = boxLeft;
        game.rules.Pic_Arrow.Top = 168;
        game.rules.Timer2_Timer();
        QCOMPARE(game.app.Score, expected);
        // The hit counts as a hit even when its points could not be added.
        QCOMPARE(game.rules.Hit_Flag, boxLeft < 262 ? -1 : 0);
    }

    // The two motion timers tick independently: two target ticks while the arrow
    // stands in the band judge the same shot twice.
    void twoTargetTicksInOneArrowIntervalJudgeTwice()
    {
        Game game("사랑", "요일", "4", "16");
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        game.sound.played.clear();
        // The box must stand still, or the second tick would judge it at another place than the
        // first.
        game.rules.Combo1_ListIndex = -1;
        game.rules.Pic_CMD.Left = 400;
        game.rules.Pic_Arrow.Top = 168;
        game.rules.Timer2_Timer();
        game.rules.Timer2_Timer();
        QCOMPARE(game.app.Score, -10);
        QCOMPARE(game.sound.played, (QStringList{"\\whik.wav", "\\whik.wav"}));
    }

    // Handlers outside their state do nothing to the game, not even a sound.
    void guardedHandlersDoNothingOutsideTheirState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("handler");
        QTest::newRow("verse box during a game") << "ing" << "GBox";
        // This start does show a hint, which the snapshot leaves out; the hint has its own test
        // below.
        QTest::newRow("start before a verse") << "no" << "Command1";
        QTest::newRow("start during a game") << "ing" << "Command1";
        QTest::newRow("longer during a game") << "ing" << "Command3";
        QTest::newRow("shorter during a game") << "ing" << "Command4";
        QTest::newRow("shorter at 30 seconds") << "30 seconds" << "Command4";
    }
    void guardedHandlersDoNothingOutsideTheirState()
    {
        QFETCH(QString, state);
        QFETCH(QString, handler);
        Game game("사랑", "요일", "4", "16");
        if (state != "no")
            game.rules.GBox_Click(0);
        if (state == "ing" || state == "finish")
            game.rules.Command1_Click();
        if (state == "finish")
            while (game.rules.Game_State == "ing")
                game.rules.Timer1_Timer();
        // The first click goes from 60 to 30 seconds while the verse is ready; the click under
        // test then finds nothing left to take off.
        if (state == "30 seconds")
            game.rules.Command4_Click();

        const QStringList before = snapshot(game);
        // Another box than the chosen one, so that a click wrongly accepted would change the
        // tiles.
        if (handler == "GBox")
            game.rules.GBox_Click(1);
        else if (handler == "Command1")
            game.rules.Command1_Click();
        else if (handler == "Command3")
            game.rules.Command3_Click();
        else if (handler == "Command4")
            game.rules.Command4_Click();
        QCOMPARE(snapshot(game), before);
    }

    // A click that cannot act yet says what to do first; a box click or a
    // start takes the hint down.
    void aClickThatCannotActYetGivesAHint_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("hint");
        QTest::newRow("start before a verse") << "no" << "Command1" << "먼저 구절 상자를 고르세요";
        QTest::newRow("score before a verse") << "no" << "Label7" << "먼저 구절 상자를 고르세요";
    }
    void aClickThatCannotActYetGivesAHint()
    {
        QFETCH(QString, state);
        QFETCH(QString, handler);
        QFETCH(QString, hint);
        Game game("사랑", "요일", "4", "16");
        if (state == "finish") {
            game.rules.GBox_Click(0);
            game.rules.Command1_Click();
            while (game.rules.Game_State == "ing")
                game.rules.Timer1_Timer();
        }
        // 0 stands for no notice yet, so the serial of the first notice must not be 0 for the
        // check below to hold.
        const int before = game.rules.notice ? game.rules.notice->serial : 0;
        (handler == "Command1") ? game.rules.Command1_Click() : game.rules.Label7_Click();
        QVERIFY(game.rules.notice.has_value());
        // A hint has no heading, unlike the sign at the end of a game.
        QCOMPARE(game.rules.notice->heading, QString());
        QCOMPARE(game.rules.notice->lines, QStringList{hint});
        QVERIFY(game.rules.notice->serial != before);
        QVERIFY(!game.rules.Pic_Score_Visible);
        game.rules.GBox_Click(0);
        QVERIFY(!game.rules.notice.has_value());
    }

    // The chosen box is known from its click on, through the game and after.
    // A start after a game lays the same box's verse out again, as it now
    // stands, and plays it from the full clock.
    void aStartAfterAGamePlaysTheSameVerseAgain()
    {
        Game game("사랑 오래 참고", "고전", "13", "4");
        game.app.Verse_Table.setCell(3, VerseTable::Text, QStringLiteral("항상 기뻐하라"));
        game.app.Verse_Table.setCell(3, VerseTable::Book, QStringLiteral("살전"));
        game.rules.GBox_Click(3);
        game.rules.Command1_Click();
        // One word hit first, so that the score and Word_Hit have something to lose at the next
        // start.
        game.shootAndHit();
        while (game.rules.Game_State == "ing")
            game.rules.Timer1_Timer();
        // Changed only after the game is over: the new start must read the table again, not reuse
        // the tiles it still has.
        game.app.Verse_Table.setCell(3, VerseTable::Text, QStringLiteral("쉬지 말고 기도하라"));
        game.sound.played.clear();

        game.rules.Command1_Click();
        QCOMPARE(game.rules.Game_State, "ing");
        QCOMPARE(game.rules.chosenBox(), 3);
        QCOMPARE(game.rules.tiles[0].caption, QStringLiteral("쉬지"));
        QCOMPARE(game.rules.Label_T, QStringLiteral("01:00"));
        QCOMPARE(game.app.Score, 0);
        QVERIFY(std::all_of(game.rules.Word_Hit.begin(), game.rules.Word_Hit.end(), [](int16_t hit) { return hit == 0; }));
        // Only the start sounds. Laying the verse out again this way must not add the sound of a
        // box click.
        QCOMPARE(game.sound.played, QStringList{"\\start.wav"});
        QVERIFY(!game.rules.notice.has_value());
    }

    // A word not hit yet is pale at 1단계, as always; from 2단계, where the
    // next word must be found among them, it reads well; so does a wrong
    // word's tile once its flash ends.
    void wordsNotHitYetReadWellWhereTheyMustBeFoundInOrder_data()
    {
        QTest::addColumn<GameRules::Level>("level");
        QTest::addColumn<GameRules::WordColor>("color");
        QTest::newRow("1단계") << GameRules::Level::Look << GameRules::WordColor::PaleGreen;
        QTest::newRow("2단계") << GameRules::Level::InOrder << GameRules::WordColor::ToFind;
        QTest::newRow("3단계") << GameRules::Level::FromMemory << GameRules::WordColor::ToFind;
    }
    void wordsNotHitYetReadWellWhereTheyMustBeFoundInOrder()
    {
        QFETCH(GameRules::Level, level);
        QFETCH(GameRules::WordColor, color);
        Game game("사랑 오래 참고", "고전", "13", "4");
        game.rules.setLevel(level);
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        // These are the three words of the text; the tiles of the reference come after them.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(game.rules.tiles[i].color, color);
    }

    // A verse put into a box that another box holds already is pointed out:
    // the two share one record and one star.
    void aVerseInTwoBoxesIsPointedOut_data()
    {
        QTest::addColumn<QStringList>("other"); // box 3's verse
        QTest::addColumn<QString>("told");      // empty: nothing
        // The table counts boxes from 0 and the player from 1, so row 3 is named as box 4.
        QTest::newRow("the same verse") << QStringList{"사랑", "요일", "4", "16"} << "같은 구절이 4번 상자에도 있습니다";
        // Same text, book and chapter; a different verse number alone makes it another verse.
        QTest::newRow("another verse number") << QStringList{"사랑", "요일", "4", "8"} << "";
        QTest::newRow("empty boxes") << QStringList{"", "", "", ""} << "";
    }
    void aVerseInTwoBoxesIsPointedOut()
    {
        QFETCH(QStringList, other);
        QFETCH(QString, told);
        Game game("사랑", "요일", "4", "16");
        for (int column = 0; column < 4; ++column)
            game.app.Verse_Table.setCell(3, column, other[column]);
        // The row with empty cells asks about box 5, empty as well: two empty boxes do not count
        // as sharing a verse.
        game.rules.pointOutSharedVerse(other[0].isEmpty() ? 5 : 0);
        QCOMPARE(game.rules.notice.has_value(), !told.isEmpty());
        if (!told.isEmpty())
            QCOMPARE(game.rules.notice->lines,
                     (QStringList{told, QStringLiteral("두 상자는 기록과 별을 함께 씁니다")}));
    }

    void theChosenBoxStaysChosen()
    {
        Game game("사랑", "요일", "4", "16");
        // -1 means that no box has been clicked yet.
        QCOMPARE(game.rules.chosenBox(), -1);
        game.rules.GBox_Click(3);
        QCOMPARE(game.rules.chosenBox(), 3);
        game.rules.Command1_Click();
        QCOMPARE(game.rules.chosenBox(), 3);
        while (game.rules.Game_State == "ing")
            game.rules.Timer1_Timer();
        QCOMPARE(game.rules.chosenBox(), 3);
        game.rules.GBox_Click(5);
        QCOMPARE(game.rules.chosenBox(), 5);
    }

    void theClockTextShowsMinutesAndSeconds_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text");
        QTest::newRow("60") << 60 << "01:00";
        QTest::newRow("90") << 90 << "01:30";
        QTest::newRow("30") << 30 << "00:30";
        // 6000 seconds are 100 minutes, of which two digits show 00. The longest limit, 32760
        // seconds, is 546 minutes and shows 46.
        QTest::newRow("100 minutes show their last two digits") << 6000 << "00:00";
        QTest::newRow("the longest limit") << 32760 << "46:00";
    }
    void theClockTextShowsMinutesAndSeconds()
    {
        QFETCH(int, limit);
        QFETCH(QString, text);
        Game game;
        // The buttons move in steps of 30, so a row's limit must be a multiple of 30 and at least
        // 30. At 30 the shorter button stops acting, and a smaller limit would keep this loop
        // running for ever.
        while (game.rules.Time_Limit > limit)
            game.rules.Command4_Click();
        while (game.rules.Time_Limit < limit)
            game.rules.Command3_Click();
        game.rules.GBox_Click(0);
        QCOMPARE(game.rules.Time_Left, limit);
        QCOMPARE(game.rules.Label_T, text);
    }

    // "▲" stops adding at the last step below 32767 but still resets the clock.
    void theLimitStopsAtTheLastStepWithinSixteenBits()
    {
        Game game;
        // From 60 it takes 1090 clicks to reach 32760; the last ten would lead to 32790, past
        // 32767, and must add nothing.
        for (int i = 0; i < 1100; ++i)
            game.rules.Command3_Click();
        QCOMPARE(game.rules.Time_Limit, 32760);
        // A value far from the limit, so that the reset of the remaining time can be seen although
        // the limit itself cannot grow.
        game.rules.Time_Left = 5;
        game.rules.Command3_Click();
        QCOMPARE(game.rules.Time_Limit, 32760);
        QCOMPARE(game.rules.Time_Left, 32760);
    }

    void theScorePanelShowsANegativeScoreWithAPlainMinus()
    {
        Game game("사랑", "요일", "4", "16");
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        // Put in during the game; running out of time adds and takes no points, so the panel shows
        // just this value.
        game.app.Score = -15;
        while (game.rules.Game_State == "ing")
            game.rules.Timer1_Timer();
        game.rules.Label7_Click();
        QCOMPARE(game.rules.Label1, QStringLiteral("-15"));
    }

    // The verse panel opens in any state and closes on a click; a box click or a start hides it.
    void theVersePanelOpensAnyTime()
    {
        Game game("사랑", "요일", "4", "16");
        game.rules.Label4_Click();
        QVERIFY(game.rules.Picture4_Visible);
        QVERIFY(game.rules.Label2[6] == QString()); // nothing laid out yet
        game.rules.GBox_Click(0);
        QVERIFY(!game.rules.Picture4_Visible);
        game.rules.Label4_Click();
        game.rules.Command1_Click();
        QVERIFY(!game.rules.Picture4_Visible);
        game.rules.Label4_Click();
        // The game is running, but the open panel keeps the player from shooting until it is
        // closed.
        QVERIFY(game.rules.Picture4_Visible && !game.rules.shootButtonReachable());
        game.rules.Label8_Click();
        QVERIFY(!game.rules.Picture4_Visible && game.rules.shootButtonReachable());
    }

    // Pause keeps every timer still and resume brings back just those that ran,
    // the clock with its seconds and everything where it stood.
    void pauseHoldsTheGameAndResumeGoesOnFromThere_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("the box moving") << "moving";
        QTest::newRow("the arrow flying") << "flying";
        QTest::newRow("a hit box rising") << "rising";
    }
    void pauseHoldsTheGameAndResumeGoesOnFromThere()
    {
        QFETCH(QString, moment);
        Game game("사랑", "요일", "4", "16");
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        // Takes the clock to 59, so that a resume which restarted it from the full minute would be
        // caught at the end.
        game.rules.Timer1_Timer();
        game.tick();
        if (moment != "moving") {
            // The box stands still across the arrow's line, so the "rising" case is sure to reach
            // a hit.
            game.rules.Combo1_ListIndex = -1;
            game.rules.Pic_CMD.Left = 255;
            game.rules.Img_Power_MouseDown();
            game.rules.Img_Power_MouseUp();
            game.tick();
        }
        // Stops right after the hit, when the box's timer is off while the clock and the arrow
        // still run.
        while (moment == "rising" && game.rules.Hit_Flag == 0)
            game.tick();
        const QStringList before = snapshot(game);
        // The three moments differ here: the arrow's timer is off while only the box moves, all
        // run in flight, and the box's is off while it rises. A resume that simply switched
        // everything on would fail.
        const std::array<bool, 3> running{game.rules.Timer1_Enabled, game.rules.Timer2_Enabled, game.rules.Timer3_Enabled};

        game.rules.togglePause();
        QVERIFY(game.rules.Paused);
        QVERIFY(!game.rules.Timer1_Enabled && !game.rules.Timer2_Enabled && !game.rules.Timer3_Enabled);
        QVERIFY(!game.rules.shootButtonReachable());

        game.rules.togglePause();
        QVERIFY(!game.rules.Paused);
        QCOMPARE((std::array<bool, 3>{game.rules.Timer1_Enabled, game.rules.Timer2_Enabled, game.rules.Timer3_Enabled}), running);
        // The snapshot includes the sound count, so pausing and resuming have to be silent as
        // well.
        QCOMPARE(snapshot(game), before);
        QCOMPARE(game.rules.Time_Left, 59);
    }

    // While paused, neither a late tick nor the player moves the game on.
    void nothingMovesWhilePaused_data()
    {
        QTest::addColumn<QString>("handler");
        for (const char *handler : {"Timer1", "Timer2", "Timer3", "MouseDown", "MouseUp", "Command3", "Command4"})
            QTest::newRow(handler) << handler;
    }
    void nothingMovesWhilePaused()
    {
        QFETCH(QString, handler);
        Game game("사랑", "요일", "4", "16");
        game.rules.Command3_Click(); // 90 seconds, so that "shorter" could act
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        game.rules.Combo1_ListIndex = -1;
        game.rules.Pic_CMD.Left = 255;
        if (!handler.startsWith("Mouse")) { // else the bow stands ready
            game.rules.Img_Power_MouseDown();
            game.rules.Img_Power_MouseUp();
            // Only the arrow's handler is called, so it reaches 168 without being judged. One box
            // tick let through during the pause would then score.
            while (game.rules.Pic_Arrow.Top > 168) // in the band: the next box tick would hit
                game.rules.Timer3_Timer();
        }
        game.rules.pause();
        const QStringList before = snapshot(game);

        // The handlers are called although their timers are off, as happens when a tick was
        // already under way when the pause came.
        if (handler == "Timer1")
            game.rules.Timer1_Timer();
        else if (handler == "Timer2")
            game.rules.Timer2_Timer();
        else if (handler == "Timer3")
            game.rules.Timer3_Timer();
        else if (handler == "MouseDown")
            game.rules.Img_Power_MouseDown();
        else if (handler == "MouseUp")
            game.rules.Img_Power_MouseUp();
        else if (handler == "Command3")
            game.rules.Command3_Click();
        else if (handler == "Command4")
            game.rules.Command4_Click();
        QCOMPARE(snapshot(game), before);
    }

    // A game at rest has nothing to hold: pause and its key do nothing.
    void pauseDoesNothingOutsideARunningGame_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("no verse") << "no";
        QTest::newRow("ready") << "ready";
        QTest::newRow("finished") << "finish";
    }
    void pauseDoesNothingOutsideARunningGame()
    {
        QFETCH(QString, state);
        Game game("사랑", "요일", "4", "16");
        if (state != "no")
            game.rules.GBox_Click(0);
        if (state == "finish") {
            game.rules.Command1_Click();
            while (game.rules.Game_State == "ing")
                game.rules.Timer1_Timer();
        }
        // Covers the pause flag too: a pause accepted here would remain set and hold back the next
        // game.
        const QStringList before = snapshot(game);
        game.rules.togglePause();
        QCOMPARE(snapshot(game), before);
        // The panel pauses a running game when it opens. With no game running it must neither set
        // a pause nor start a timer when it closes.
        game.rules.Label4_Click();
        game.rules.Label8_Click();
        QCOMPARE(snapshot(game), before);

        // Not paused, so the first start runs as ever.
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        QVERIFY(game.rules.Timer1_Enabled && game.rules.Timer2_Enabled && game.rules.shootButtonReachable());
    }

    // The verse panel opened during a game holds it until the panel closes; a
    // game the player paused stays paused when the panel closes.
    void theVersePanelHoldsARunningGame()
    {
        Game game("사랑", "요일", "4", "16");
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        game.rules.Label4_Click();
        QVERIFY(game.rules.Paused && !game.rules.Timer1_Enabled && !game.rules.Timer2_Enabled);
        game.rules.Label8_Click();
        QVERIFY(!game.rules.Paused && game.rules.Timer1_Enabled && game.rules.Timer2_Enabled);

        // Now the pause is there before the panel opens. Closing the panel may only lift a hold
        // that the panel itself made.
        game.rules.pause();
        game.rules.Label4_Click();
        game.rules.Label8_Click();
        QVERIFY(game.rules.Paused);
        // The player's own resume still brings back the timers that ran, even after the panel has
        // been opened and closed in between.
        game.rules.resume();
        QVERIFY(game.rules.Timer1_Enabled && game.rules.Timer2_Enabled && game.rules.shootButtonReachable());
    }
};

// Builds a main without an application object, so no event loop turns and no real timer fires
// during the tests. The moc include after it is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_APPLESS_MAIN(TestGamePlay)
#include "test_game_play.moc"
