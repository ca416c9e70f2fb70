#include "game_fixture.h"

#include <QTest>

Q_DECLARE_METATYPE(VerseRecord)
Q_DECLARE_METATYPE(GameRules::BoxMark)
Q_DECLARE_METATYPE(GameRules::Level)
Q_DECLARE_METATYPE(Progress)

char *toString(const VerseRecord &r)
{
    const auto text = [](const std::optional<int> &v) { return v ? QByteArray::number(*v) : QByteArray("-"); };
    return qstrdup("played " + QByteArray::number(r.played) + ", completed " + QByteArray::number(r.completed) +
                   ", best " + text(r.bestScore) + ", most time left " + text(r.mostTimeLeft) + ", last completed " +
                   r.lastCompleted.toString(Qt::ISODate).toLatin1());
}

namespace {

const VerseKey Love{"사랑", "요일", "4", "16"};
const VerseKey Joy{"기쁨", "빌", "4", "4"};

// Plays one game on box 0: misses first, then hits every word, or hits only
// `hits` words and lets the clock run out. Each clock tick takes a second.
void playGame(Game &game, int misses, int hits, int seconds, bool timeOut)
{
    game.rules.GBox_Click(0);
    game.random.script = {3, 0, 0, 0}; // the last word first, then the others in order
    game.rules.Command1_Click();
    for (int i = 0; i < misses; ++i) {
        game.rules.Pic_CMD.Left = 400;
        game.rules.Combo1_ListIndex = -1;
        game.rules.Img_Power_MouseDown();
        game.rules.Img_Power_MouseUp();
        while (game.rules.Timer3_Enabled)
            game.tick();
    }
    for (int i = 0; i < seconds; ++i)
        game.rules.Timer1_Timer();
    for (int i = 0; i < hits && game.rules.Game_State == QStringLiteral("ing"); ++i)
        game.shootAndHit();
    while (timeOut && game.rules.Game_State == QStringLiteral("ing"))
        game.rules.Timer1_Timer();
}

} // namespace

class TestVerseRecords : public QObject
{
    Q_OBJECT

private slots:
    // A first game (3 misses, 4 hits: score 30, 57 s left), then the row's
    // second game on the verse box 0 then holds. Best score counts every
    // finished game, time left only completed ones.
    void eachVerseKeepsItsOwnRecord_data()
    {
        QTest::addColumn<bool>("newVerse");
        QTest::addColumn<int>("misses");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("timeOut");
        QTest::addColumn<VerseRecord>("record");
        QTest::addColumn<VerseRecord>("firstVerse");
        const VerseRecord first{1, 1, 30, 57, Game::Today};
        QTest::newRow("completed better and sooner") << false << 0 << 4 << 2 << false << VerseRecord{2, 2, 45, 58, Game::Today} << VerseRecord{2, 2, 45, 58, Game::Today};
        QTest::newRow("completed worse and later") << false << 4 << 4 << 9 << false << VerseRecord{2, 2, 30, 57, Game::Today} << VerseRecord{2, 2, 30, 57, Game::Today};
        QTest::newRow("a time-out with a better score") << false << 0 << 3 << 0 << true << VerseRecord{2, 1, 35, 57, Game::Today} << VerseRecord{2, 1, 35, 57, Game::Today};
        QTest::newRow("a time-out with a worse score") << false << 8 << 0 << 0 << true << VerseRecord{2, 1, 30, 57, Game::Today} << VerseRecord{2, 1, 30, 57, Game::Today};
        QTest::newRow("a new verse in the box") << true << 0 << 4 << 0 << false << VerseRecord{1, 1, 35, 60, Game::Today} << first;
    }
    void eachVerseKeepsItsOwnRecord()
    {
        QFETCH(bool, newVerse);
        QFETCH(int, misses);
        QFETCH(int, hits);
        QFETCH(int, seconds);
        QFETCH(bool, timeOut);
        QFETCH(VerseRecord, record);
        QFETCH(VerseRecord, firstVerse);

        Game game(Love.text, Love.book, Love.chapter, Love.verse);
        QCOMPARE(game.rules.boxMark(0), GameRules::BoxMark::None);
        playGame(game, 3, 4, 3, false);
        QCOMPARE(game.app.verseRecords.record(Love), (VerseRecord{1, 1, 30, 57, Game::Today}));
        QCOMPARE(game.rules.boxMark(0), GameRules::BoxMark::Star);

        if (newVerse)
            for (int column = 0; const QString &value : {Joy.text, Joy.book, Joy.chapter, Joy.verse})
                game.app.Verse_Table.setCell(0, column++, value);
        QCOMPARE(game.rules.boxMark(0), newVerse ? GameRules::BoxMark::None : GameRules::BoxMark::Star);
        playGame(game, misses, hits, seconds, timeOut);
        QCOMPARE(game.rules.Game_State, QStringLiteral("finish"));

        QCOMPARE(game.app.verseRecords.record(newVerse ? Joy : Love), record);
        QCOMPARE(game.app.verseRecords.record(Love), firstVerse);
        game.rules.Label7_Click();
        QCOMPARE(game.rules.Label_BestScore, QStringLiteral("최고 점수 %1").arg(*record.bestScore));
        QCOMPARE(game.rules.Label_Completed, QStringLiteral("완성 %1번").arg(record.completed));
        QCOMPARE(game.rules.Label1, QString::number(game.app.Score)); // the score itself as before
    }

    // A game counts as played once it starts, even if it never ends.
    void aStartedGameCountsAsPlayed()
    {
        Game game(Love.text, Love.book, Love.chapter, Love.verse);
        game.rules.GBox_Click(0);
        QCOMPARE(game.app.verseRecords.record(Love).played, 0);
        game.rules.Command1_Click();
        QCOMPARE(game.app.verseRecords.record(Love), (VerseRecord{1, 0, {}, {}}));
    }

    // The score panel shows the record of the verse that was played, even
    // when the editor has put another verse into its box since.
    void theScorePanelShowsThePlayedVerseAfterTheBoxChanged()
    {
        Game game(Love.text, Love.book, Love.chapter, Love.verse);
        playGame(game, 0, 4, 0, false);
        game.app.Verse_Table.setCell(0, 0, Joy.text);
        game.rules.Label7_Click();
        QCOMPARE(game.rules.Label_BestScore, QStringLiteral("최고 점수 45"));
        QCOMPARE(game.rules.Label_Completed, QStringLiteral("완성 1번"));
    }

    // The sign at the end of a game: how it ended, the score, and whether it
    // beat the verse's best so far (a first game needs more than 0). A second
    // game follows a first one that completed with 45.
    void theEndOfAGameIsSigned_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("misses");
        QTest::addColumn<int>("hits");
        QTest::addColumn<bool>("timeOut");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a first completion") << false << 3 << 4 << false << "완성!" << QStringList{"점수 30", "최고 점수!"};
        QTest::newRow("a first time-out at 0") << false << 0 << 0 << true << "시간 끝" << QStringList{"점수 0"};
        QTest::newRow("a first time-out below 0") << false << 2 << 0 << true << "시간 끝" << QStringList{"점수 -10"};
        QTest::newRow("a time-out with points") << false << 0 << 2 << true << "시간 끝" << QStringList{"점수 25", "최고 점수!"};
        QTest::newRow("a second game, worse") << true << 1 << 4 << false << "완성!" << QStringList{"점수 40"};
        QTest::newRow("a second game, as good") << true << 0 << 4 << false << "완성!" << QStringList{"점수 45"};
    }
    void theEndOfAGameIsSigned()
    {
        QFETCH(bool, second);
        QFETCH(int, misses);
        QFETCH(int, hits);
        QFETCH(bool, timeOut);
        QFETCH(QString, heading);
        QFETCH(QStringList, lines);
        Game game(Love.text, Love.book, Love.chapter, Love.verse);
        if (second) {
            playGame(game, 0, 4, 0, false);
            game.rules.dismissNotice();
        }
        playGame(game, misses, hits, 0, timeOut);
        QVERIFY(game.rules.notice.has_value());
        QCOMPARE(game.rules.notice->heading, heading);
        QCOMPARE(game.rules.notice->lines, lines);
        QVERIFY(game.rules.notice->seconds > 0);
        QVERIFY(!game.rules.Pic_Score_Visible); // the score panel still waits for its button
        game.rules.GBox_Click(0);
        QVERIFY(!game.rules.notice.has_value());
    }

    // The score button in each state: a hint before a box is chosen; the
    // chosen verse's record before and during a game (which holds meanwhile);
    // after a game the score with the record. The panel names the verse.
    void theScoreButtonShowsTheRecordInEveryState_data()
    {
        QTest::addColumn<bool>("playedBefore");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<bool>("levelLines"); // a line for each level under the record
        const QStringList recorded{"최고 점수 45", "완성 1번", "가장 많이 남긴 시간 01:00"};
        QTest::newRow("a verse never played") << false << "ready" << "" << QStringList{"아직 기록이 없습니다", "", ""} << false;
        QTest::newRow("a verse played before") << true << "ready" << "" << recorded << true;
        QTest::newRow("during a game") << true << "ing" << "" << recorded << true;
        QTest::newRow("during the first game") << false << "ing" << "" << QStringList{"최고 점수 -", "완성 0번", ""} << true;
        QTest::newRow("after a game") << true << "finish" << "45" << QStringList{"최고 점수 45", "완성 2번", "가장 많이 남긴 시간 01:00"}
                                      << false;
    }
    void theScoreButtonShowsTheRecordInEveryState()
    {
        QFETCH(bool, playedBefore);
        QFETCH(QString, state);
        QFETCH(QString, score);
        QFETCH(QStringList, record);
        QFETCH(bool, levelLines);
        Game game(Love.text, Love.book, Love.chapter, Love.verse);
        if (playedBefore)
            playGame(game, 0, 4, 0, false);
        if (state == "finish")
            playGame(game, 0, 4, 0, false);
        else
            game.rules.GBox_Click(0);
        if (state == "ing")
            game.rules.Command1_Click();
        QCOMPARE(game.rules.Game_State, state);

        game.rules.Label7_Click();
        QVERIFY(game.rules.Pic_Score_Visible);
        QCOMPARE(game.rules.Label_ScoreVerse, QStringLiteral("요일 4장 16절"));
        QCOMPARE(game.rules.Label1, score);
        QCOMPARE((QStringList{game.rules.Label_BestScore, game.rules.Label_Completed, game.rules.Label_TimeLeft}), record);
        QCOMPARE(game.rules.Label_AllLevels.count(u'\n') + 1, levelLines ? VerseRecords::Levels : 1);
        QCOMPARE(game.rules.Label_AllLevels.isEmpty(), !levelLines);
        QCOMPARE(game.rules.Paused, state == "ing");
        game.rules.Pic_Score_Click();
        QVERIFY(!game.rules.Pic_Score_Visible);
        QVERIFY(!game.rules.Paused);
        QCOMPARE(game.rules.Timer1_Enabled, state == "ing");
    }

    // The panel speaks of one verse: the start, or another verse chosen by
    // key while it is open, takes it down.
    void theScorePanelGoesWhenAGameStartsOrAnotherVerseIsChosen()
    {
        Game game(Love.text, Love.book, Love.chapter, Love.verse);
        game.rules.GBox_Click(0);
        game.rules.Label7_Click();
        game.rules.Command1_Click();
        QVERIFY(!game.rules.Pic_Score_Visible);
        QCOMPARE(game.rules.Game_State, QStringLiteral("ing"));
        while (game.rules.Game_State == QStringLiteral("ing"))
            game.rules.Timer1_Timer();
        game.rules.Label7_Click();
        game.rules.GBox_Click(1);
        QVERIFY(!game.rules.Pic_Score_Visible);
    }

    // A game paused by P stays paused when the score panel closes.
    void theScorePanelLeavesAnEarlierPauseAsItWas()
    {
        Game game(Love.text, Love.book, Love.chapter, Love.verse);
        game.rules.GBox_Click(0);
        game.rules.Command1_Click();
        game.rules.togglePause();
        game.rules.Label7_Click();
        game.rules.Label1_Click();
        QVERIFY(game.rules.Paused);
    }

    // A star for each level up to the highest at which the verse was
    // completed; completions at a lower level or time-outs add none.
    void theBoxMarkShowsTheHighestLevelCompleted_data()
    {
        QTest::addColumn<QStringList>("games"); // level and C (completed) or T (timed out)
        QTest::addColumn<GameRules::BoxMark>("mark");
        QTest::newRow("never completed") << QStringList{"1T", "3T"} << GameRules::BoxMark::None;
        QTest::newRow("three completions at 1단계") << QStringList{"1C", "1C", "1C"} << GameRules::BoxMark::Star;
        QTest::newRow("2단계 alone") << QStringList{"2C"} << GameRules::BoxMark::TwoStars;
        QTest::newRow("3단계 then 1단계") << QStringList{"3C", "1C"} << GameRules::BoxMark::ThreeStars;
        QTest::newRow("2단계 then a 3단계 time-out") << QStringList{"2C", "3T"} << GameRules::BoxMark::TwoStars;
    }
    void theBoxMarkShowsTheHighestLevelCompleted()
    {
        QFETCH(QStringList, games);
        QFETCH(GameRules::BoxMark, mark);
        Game game(Love.text, Love.book, Love.chapter, Love.verse);
        for (const QString &g : games) {
            const int level = g.left(1).toInt();
            game.app.verseRecords.gameStarted(Love, level);
            if (g.endsWith('C'))
                game.app.verseRecords.gameCompleted(Love, 45, 50, level);
            else
                game.app.verseRecords.gameTimedOut(Love, 0, level);
        }
        QCOMPARE(game.rules.boxMark(0), mark);
        QCOMPARE(game.rules.boxMark(1), GameRules::BoxMark::None);
    }

    // A game counts at its level only; a 3단계 game turned 2단계 by the verse
    // panel moves its count there. The completion keeps its day.
    void eachLevelKeepsItsOwnRecord_data()
    {
        QTest::addColumn<GameRules::Level>("level");
        QTest::addColumn<bool>("peek");
        QTest::addColumn<int>("counted");
        QTest::newRow("1단계") << GameRules::Level::Look << false << 1;
        QTest::newRow("2단계") << GameRules::Level::InOrder << false << 2;
        QTest::newRow("3단계") << GameRules::Level::FromMemory << false << 3;
        QTest::newRow("3단계 with the verse panel") << GameRules::Level::FromMemory << true << 2;
    }
    void eachLevelKeepsItsOwnRecord()
    {
        QFETCH(GameRules::Level, level);
        QFETCH(bool, peek);
        QFETCH(int, counted);
        Game game(Love.text, Love.book, Love.chapter, Love.verse);
        game.rules.setLevel(level);
        game.rules.GBox_Click(0);
        game.random.script = {0, 0, 0, 0}; // in order at every level
        game.rules.Command1_Click();
        if (peek) {
            game.rules.Label4_Click();
            game.rules.Label8_Click();
        }
        while (game.rules.Game_State == QStringLiteral("ing"))
            game.shootAndHit();
        QCOMPARE(game.rules.Game_State, QStringLiteral("finish"));
        for (int l = 1; l <= VerseRecords::Levels; ++l)
            QCOMPARE(game.app.verseRecords.record(Love, l),
                     l == counted ? (VerseRecord{1, 1, 45, 60, Game::Today}) : VerseRecord{});
        QCOMPARE(game.app.verseRecords.review(Love).day.isValid(), counted == 3);
        QCOMPARE(int(game.rules.boxMark(0)), counted);

        game.rules.Label7_Click();
        QCOMPARE(game.rules.Label_Level, GameRules::levelName(GameRules::Level(counted)));
        QCOMPARE(game.rules.Label_Completed, QStringLiteral("완성 1번"));
        QVERIFY(game.rules.Label_AllLevels.isEmpty()); // the score panel speaks of the level played
        // Before the next game, the chosen level's record and a line for each level.
        game.rules.Pic_Score_Click();
        game.rules.GBox_Click(0);
        game.rules.setLevel(GameRules::Level::Look);
        game.rules.Label7_Click();
        QCOMPARE(game.rules.Label_Level, QStringLiteral("1단계 보고 쏘기"));
        QCOMPARE(game.rules.Label_Completed.isEmpty(), counted != 1);
        QStringList levels;
        for (int l = 1; l <= VerseRecords::Levels; ++l)
            levels << (l == counted ? QStringLiteral("%1단계 완성 1번 · 최고 점수 45") : QStringLiteral("%1단계 완성 0번 · 최고 점수 -")).arg(l);
        QCOMPARE(game.rules.Label_AllLevels, levels.join(u'\n'));
    }

    // The review day: 1 day after the first 3단계 completion, then 2, 4, 7,
    // 15, 30, 60 days after each one on or after it; a 3단계 time-out on or
    // after it steps back, never below 1 day; nothing else moves it, nor a
    // clock set back. Games are level, C or T, and the day (from day 0).
    void theReviewDaySteps_data()
    {
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<int>("reviewDay"); // -1: none
        QTest::addColumn<int>("step");
        QTest::newRow("a first completion") << QStringList{"3C0"} << 1 << 0;
        QTest::newRow("again on the review day") << QStringList{"3C0", "3C1"} << 3 << 1;
        QTest::newRow("again before it") << QStringList{"3C0", "3C0"} << 1 << 0;
        QTest::newRow("late: from its own day") << QStringList{"3C0", "3C10"} << 12 << 1;
        QTest::newRow("the whole ladder") << QStringList{"3C0", "3C1", "3C3", "3C7", "3C14", "3C29", "3C59"} << 119 << 6;
        QTest::newRow("60 days stays 60") << QStringList{"3C0", "3C1", "3C3", "3C7", "3C14", "3C29", "3C59", "3C119"} << 179 << 6;
        QTest::newRow("a time-out on the day steps back") << QStringList{"3C0", "3C1", "3T3"} << 4 << 0;
        QTest::newRow("a time-out past the day") << QStringList{"3C0", "3C1", "3C3", "3T20"} << 22 << 1;
        QTest::newRow("never below one day") << QStringList{"3C0", "3T1", "3T2"} << 3 << 0;
        QTest::newRow("a time-out before the day") << QStringList{"3C0", "3C1", "3T2"} << 3 << 1;
        QTest::newRow("a time-out with no day yet") << QStringList{"3T0"} << -1 << 0;
        QTest::newRow("2단계 gives no day") << QStringList{"2C0", "1C0"} << -1 << 0;
        QTest::newRow("2단계 does not move it") << QStringList{"3C0", "2C1", "2T5"} << 1 << 0;
        QTest::newRow("a clock set back") << QStringList{"3C10", "3C5", "3T5", "3C-20"} << 11 << 0;
    }
    void theReviewDaySteps()
    {
        QFETCH(QStringList, games);
        QFETCH(int, reviewDay);
        QFETCH(int, step);
        const QDate dayZero(2026, 1, 1);
        VerseRecords records;
        for (const QString &g : games) {
            const int level = g.left(1).toInt();
            const QDate today = dayZero.addDays(g.mid(2).toInt());
            records.gameStarted(Love, level);
            if (g.at(1) == 'C')
                records.gameCompleted(Love, 10, 20, level, today);
            else
                records.gameTimedOut(Love, 0, level, today);
        }
        const Review review = records.review(Love);
        QCOMPARE(review.day, reviewDay < 0 ? QDate() : dayZero.addDays(reviewDay));
        QCOMPARE(review.step, step);
        QCOMPARE(records.review(Joy), Review{});
    }

    // A box is due for review from its review day on; the count takes every
    // verse due, in a box or not.
    void versesAreDueFromTheirReviewDay_data()
    {
        QTest::addColumn<int>("today"); // days after the completion
        QTest::addColumn<bool>("due");
        QTest::newRow("the same day") << 0 << false;
        QTest::newRow("the review day") << 1 << true;
        QTest::newRow("past it") << 30 << true;
    }
    void versesAreDueFromTheirReviewDay()
    {
        QFETCH(int, today);
        QFETCH(bool, due);
        Game game(Love.text, Love.book, Love.chapter, Love.verse);
        const QDate completed(2026, 5, 31);
        game.app.verseRecords.gameCompleted(Love, 45, 50, 3, completed);
        game.app.verseRecords.gameCompleted(Joy, 45, 50, 3, completed);
        game.app.verseRecords.gameCompleted({"믿음", "히", "11", "1"}, 45, 50, 2, completed);
        game.rules.today = [&] { return completed.addDays(today); };
        QCOMPARE(game.rules.dueForReview(0), due);
        QVERIFY(!game.rules.dueForReview(1));
        QCOMPARE(game.rules.versesDueForReview(), due ? 2 : 0);
        game.rules.today = [] { return QDate(); };
        QVERIFY(!game.rules.dueForReview(0));
    }

    // The progress page's figures from a records file: stars per level,
    // reviews due, days in a row (across a month's end; a day later than
    // today, from a clock set back, counts for nothing) and games a day.
    void progressAtAGlance_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<Progress>("expected");
        const auto chart = [](QMap<int, int> gamesDaysBack) {
            QList<int> bars(Progress::ChartDays, 0);
            for (auto day = gamesDaysBack.cbegin(); day != gamesDaysBack.cend(); ++day)
                bars[Progress::ChartDays - 1 - day.key()] = day.value();
            return bars;
        };
        QTest::newRow("played today, since November")
            << QDate(2026, 12, 2) << Progress{{1, 1, 1}, 1, 1, 4, chart({{0, 1}, {1, 3}, {2, 1}, {3, 2}})};
        QTest::newRow("not yet today: up to yesterday")
            << QDate(2026, 12, 3) << Progress{{1, 1, 1}, 1, 2, 4, chart({{1, 1}, {2, 3}, {3, 1}, {4, 2}})};
        QTest::newRow("a day missed") << QDate(2026, 12, 4) << Progress{{1, 1, 1}, 1, 2, 0, chart({{2, 1}, {3, 3}, {4, 1}, {5, 2}})};
        QTest::newRow("the clock set back") << QDate(2026, 11, 30) << Progress{{1, 1, 1}, 0, 1, 2, chart({{0, 1}, {1, 2}})};
    }
    void progressAtAGlance()
    {
        QFETCH(QDate, today);
        QFETCH(Progress, expected);
        const QByteArray file = R"({"format": "Kestrel verse records", "version": 2, "verses": [
            {"text": "사랑", "book": "요일", "chapter": "4", "verse": "16", "reviewDay": "2026-12-02", "reviewStep": 0,
             "levels": [{"played": 2, "completed": 1}, {"played": 0, "completed": 0}, {"played": 1, "completed": 1}]},
            {"text": "기쁨", "book": "빌", "chapter": "4", "verse": "4", "reviewDay": "2026-12-09", "reviewStep": 3,
             "levels": [{"played": 0, "completed": 0}, {"played": 1, "completed": 1}, {"played": 0, "completed": 0}]},
            {"text": "믿음", "book": "히", "chapter": "11", "verse": "1", "reviewDay": "2026-12-10", "reviewStep": 3,
             "levels": [{"played": 3, "completed": 0}, {"played": 0, "completed": 0}, {"played": 0, "completed": 0}]}],
            "gamesByDay": {"2026-11-29": 2, "2026-11-30": 1, "2026-12-01": 3, "2026-12-02": 1, "2027-01-05": 4,
                           "not a day": 2, "2026-11-28": -1}})";
        const std::optional<VerseRecords> records = VerseRecords::fromJson(file);
        QVERIFY(records);
        QCOMPARE(records->entriesLeftOut(), 0);
        const Progress progress = records->progress(today);
        QCOMPARE(progress.learned, expected.learned);
        QCOMPARE(progress.dueToday, expected.dueToday);
        QCOMPARE(progress.dueThisWeek, expected.dueThisWeek);
        QCOMPARE(progress.daysInARow, expected.daysInARow);
        QCOMPARE(progress.gamesPerDay, expected.gamesPerDay);
    }

    // A started game counts on its day; the days go into the file and come back,
    // a year of them behind the latest.
    void gamesAreCountedByDay()
    {
        VerseRecords records;
        const QDate first(2025, 12, 1);
        records.gameStarted(Love, 1, first);
        records.gameStarted(Love, 1, first);
        records.gameStarted(Joy, 2, first.addDays(366));
        records.gameStarted(Joy, 2); // no day given: counted as played only
        QCOMPARE(records.gamesByDay(), (QMap<QDate, int>{{first, 2}, {first.addDays(366), 1}}));
        QCOMPARE(records.record(Joy, 2).played, 2);
        records.gameStarted(Joy, 3, first.addDays(367));
        QCOMPARE(records.gamesByDay().firstKey(), first.addDays(366));
        const std::optional<VerseRecords> read = VerseRecords::fromJson(records.toJson());
        QVERIFY(read);
        QCOMPARE(read->gamesByDay(), records.gamesByDay());
        QVERIFY(records.toJson().contains("\"version\": 2")); // an earlier Kestrel reads it still
    }
};

QTEST_APPLESS_MAIN(TestVerseRecords)
#include "test_verse_records.moc"
