#include "game_fixture.h"

#include <QTest>

Q_DECLARE_METATYPE(VerseRecord)

char *toString(const VerseRecord &r)
{
    const auto text = [](const std::optional<int> &v) { return v ? QByteArray::number(*v) : QByteArray("-"); };
    return qstrdup("played " + QByteArray::number(r.played) + ", completed " + QByteArray::number(r.completed) +
                   ", best " + text(r.bestScore) + ", most time left " + text(r.mostTimeLeft));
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
        const VerseRecord first{1, 1, 30, 57};
        QTest::newRow("completed better and sooner") << false << 0 << 4 << 2 << false << VerseRecord{2, 2, 45, 58} << VerseRecord{2, 2, 45, 58};
        QTest::newRow("completed worse and later") << false << 4 << 4 << 9 << false << VerseRecord{2, 2, 30, 57} << VerseRecord{2, 2, 30, 57};
        QTest::newRow("a time-out with a better score") << false << 0 << 3 << 0 << true << VerseRecord{2, 1, 35, 57} << VerseRecord{2, 1, 35, 57};
        QTest::newRow("a time-out with a worse score") << false << 8 << 0 << 0 << true << VerseRecord{2, 1, 30, 57} << VerseRecord{2, 1, 30, 57};
        QTest::newRow("a new verse in the box") << true << 0 << 4 << 0 << false << VerseRecord{1, 1, 35, 60} << first;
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
        QCOMPARE(game.app.verseRecords.record(Love), (VerseRecord{1, 1, 30, 57}));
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

    // One star from the first completion, three stars from the third.
    void theBoxMarkGrowsWithCompletions()
    {
        Game game(Love.text, Love.book, Love.chapter, Love.verse);
        const QList<GameRules::BoxMark> expected{GameRules::BoxMark::Star, GameRules::BoxMark::Star,
                                                 GameRules::BoxMark::ThreeStars, GameRules::BoxMark::ThreeStars};
        for (const GameRules::BoxMark mark : expected) {
            playGame(game, 0, 4, 0, false);
            QCOMPARE(game.rules.boxMark(0), mark);
            QCOMPARE(game.rules.boxMark(1), GameRules::BoxMark::None);
        }
    }
};

QTEST_APPLESS_MAIN(TestVerseRecords)
#include "test_verse_records.moc"
