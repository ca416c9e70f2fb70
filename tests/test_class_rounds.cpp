/*
 * Drives ClassRounds without a network or a real clock: the tests call seatTaken, tapped, step and
 * tick directly, and a callback collects as JSON what each phone would be sent. What a phone sees
 * is then read from those messages, what the PC plays from the recording sound, and the scores
 * from board() and standings(). A seat has to be taken before startRound to play in that round;
 * one that joins during it waits for the next.
 */
#include "classroom/class_rounds.h"
#include "game_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The rounds of a class with verse box 0 (and box 1 when given) holding a verse.
struct Class
{
    // These members stand before rounds because it is built from them: members are constructed in
    // the order declared and destroyed in reverse, so the table, measurer, sound and message list
    // outlive the rounds that use them.
    AppState teacher;
    FixedMeasurer measurer;
    RecordingSound sound;
    QList<std::pair<int, QJsonObject>> sent;
    // The callback holds this, so a Class must stay where it was built; a copy's callback would
    // still append to the first one's list.
    ClassRounds rounds{teacher, measurer, sound,
                       [this](int seat, const QByteArray &message) { sent.append({seat, QJsonDocument::fromJson(message).object()}); }};

    explicit Class(const QStringList &box0 = {"태초에 하나님이 천지를", "창세기", "1", "1"},
                   const QStringList &box1 = {})
    {
        // The row is the box number and the columns are text, book, chapter and verse. An empty
        // list writes no cell, which leaves its box without a verse. The table is filled after
        // rounds is constructed, so a verse counts only once a round reads it.
        for (int row = 0; const QStringList &verse : {box0, box1}) {
            for (int column = 0; column < verse.size(); ++column)
                teacher.Verse_Table.setCell(row, column, verse[column]);
            ++row;
        }
    }

    // The messages of that kind to a seat, oldest first.
    QList<QJsonObject> told(int seat, const QString &kind) const
    {
        QList<QJsonObject> messages;
        for (const auto &[to, message] : sent)
            if (to == seat && message.value("k").toString() == kind)
                messages.append(message);
        return messages;
    }
    // With no such message the index is -1, for which QList::value gives an empty object; its
    // fields then read as 0, false or an empty string instead of failing.
    QJsonObject last(int seat, const QString &kind) const { return told(seat, kind).value(told(seat, kind).size() - 1); }
    // 0 means either the first word or that no box message has come yet, so a test that depends on
    // the difference checks told(seat, "box") as well.
    int boxWord(int seat) const { return last(seat, "box").value("word").toInt(); }
    // Taps the box at the word it shows, as a phone does, until the game is over.
    void hitEveryWord(int seat)
    {
        // The bound of 60 taps keeps a game that never finishes from hanging the test. The loop
        // looks at the newest shot of any round, so after a finished round it would stop at once
        // in the next one, before a single tap.
        for (int taps = 0; taps < 60 && !last(seat, "shot").value("done").toBool(); ++taps)
            rounds.tapped(seat, boxWord(seat));
    }
    const ClassRounds::Standing line(int seat) const
    {
        for (const ClassRounds::Standing &s : rounds.board())
            if (s.seat == seat)
                return s;
        // A seat that is not on the board gives a default Standing, not a failure.
        return {};
    }
};

} // namespace

class TestClassRounds : public QObject
{
    Q_OBJECT

private slots:
    void aRoundIsToldToEveryPhoneAndATapIsJudgedOnThePc()
    {
        Class c;
        c.rounds.seatTaken(1, "하은");
        c.rounds.seatTaken(2, "민준");
        // n is the number of the round the phone waits for: 1 before any has started, 2 for a
        // phone that comes in during the first.
        QCOMPARE(c.last(1, "wait").value("n").toInt(), 1);
        QVERIFY(c.rounds.startRound());
        QCOMPARE(c.rounds.phase(), ClassRounds::Phase::Round);
        for (int seat : {1, 2}) {
            const QJsonObject round = c.last(seat, "round");
            QCOMPARE(round.value("ref").toString(), QStringLiteral("창세기 1장 1절"));
            QCOMPARE(round.value("tiles").toArray().size(), 6); // three words and the reference's three
            // The fifth entry of a tile is its text; the first tile is the first word of the
            // verse.
            QCOMPARE(round.value("tiles").toArray().at(0).toArray().at(4).toString(), QStringLiteral("태초에"));
            QVERIFY(!c.told(seat, "box").isEmpty());
        }
        // Two phones were told of the round, but the start sound is played once, on the PC.
        QCOMPARE(c.sound.played, QStringList{"\\start.wav"});

        // At 1단계 any word the box shows is a hit.
        const int word = c.boxWord(1);
        QVERIFY(c.rounds.tapped(1, word));
        const QJsonObject hit = c.last(1, "shot");
        QCOMPARE(hit.value("out").toString(), QStringLiteral("hit"));
        QCOMPARE(hit.value("word").toInt(), word);
        QVERIFY(hit.value("score").toInt() > 0);
        QCOMPARE(c.line(1).wordsHit, 1);
        QCOMPARE(c.line(2).wordsHit, 0);
        // A shot is reported only to the seat that tapped.
        QVERIFY(c.told(2, "shot").isEmpty());

        // Beside the box: five points off.
        const int before = hit.value("score").toInt();
        // Word -1 stands for a tap that hit no box. It is a valid tap, so tapped still returns
        // true.
        QVERIFY(c.rounds.tapped(1, -1));
        QCOMPARE(c.last(1, "shot").value("out").toString(), QStringLiteral("miss"));
        QCOMPARE(c.last(1, "shot").value("score").toInt(), before - 5);
    }

    void aTapAtAWordNeverShownIsRefusedAndAStaleOneIgnored()
    {
        Class c;
        c.rounds.seatTaken(1, "하은");
        c.rounds.startRound();
        const int shown = c.boxWord(1);
        // No step has been made since the start, so the box has shown this seat one word only, and
        // either 0 or 1 is certain to be another.
        const int neverShown = shown == 0 ? 1 : 0;
        QVERIFY(!c.rounds.tapped(1, neverShown));
        // Both numbers lie beyond the verse's six tiles. False marks a tap that a proper page
        // could not have sent, unlike a miss or a late tap, which return true.
        QVERIFY(!c.rounds.tapped(1, 49));
        QVERIFY(!c.rounds.tapped(1, 50));
        QVERIFY(c.told(1, "shot").isEmpty());
        QCOMPARE(c.line(1).score, 0);

        // Hit, then the same word again: the box carries another by now.
        QVERIFY(c.rounds.tapped(1, shown));
        const int shots = c.told(1, "shot").size();
        // A phone may tap before it hears that the box has changed, so the repeated word is
        // accepted but neither scored nor answered.
        QVERIFY(c.rounds.tapped(1, shown));
        QCOMPARE(c.told(1, "shot").size(), shots);
    }

    void aWrongWordCostsFromTheSecondLevel()
    {
        Class c;
        ClassRounds::Setup setup;
        setup.boxes = {0};
        setup.level = play::Level::InOrder;
        c.rounds.setSetup(setup);
        c.rounds.seatTaken(1, "하은");
        c.rounds.startRound();
        // Turn the box until it shows a word that is not the first.
        for (int steps = 0; steps < 2000 && c.boxWord(1) == 0; ++steps)
            c.rounds.step();
        const int wrong = c.boxWord(1);
        // If the box never turned within the 2000 steps this fails here, before a right word is
        // tapped by mistake.
        QVERIFY(wrong != 0);
        c.rounds.tapped(1, wrong);
        const QJsonObject shot = c.last(1, "shot");
        QCOMPARE(shot.value("out").toString(), QStringLiteral("wrong"));
        QCOMPARE(shot.value("word").toInt(), wrong);
        // Nothing was scored before, so the cost takes the score below zero; it is not held at 0.
        QVERIFY(shot.value("score").toInt() < 0);
        QVERIFY(!shot.contains("t")); // a word not hit stays as the level shows it
    }

    void theRoundEndsWhenEveryPhoneIsDoneWithPlacesShared()
    {
        Class c;
        ClassRounds::Setup setup;
        setup.boxes = {0};
        setup.rounds = 2;
        c.rounds.setSetup(setup);
        for (int seat : {1, 2, 3})
            c.rounds.seatTaken(seat, QStringLiteral("아이%1").arg(seat));
        c.rounds.startRound();
        c.hitEveryWord(1);
        c.hitEveryWord(2);
        // Two phones are done, but the round goes on while the third still plays.
        QCOMPARE(c.rounds.phase(), ClassRounds::Phase::Round);
        QVERIFY(c.last(1, "shot").value("done").toBool());
        // The miss costs seat 3 five points, which puts it behind the two that only hit.
        c.rounds.tapped(3, -1);
        c.hitEveryWord(3);
        QCOMPARE(c.rounds.phase(), ClassRounds::Phase::BetweenRounds);
        QVERIFY(c.sound.played.contains("\\applous.WAV"));
        // Two with every word and no miss share the first place; the third is third.
        for (auto [seat, place] : {std::pair{1, 1}, {2, 1}, {3, 3}}) {
            const QJsonObject end = c.last(seat, "end");
            QCOMPARE(end.value("place").toInt(), place);
            QCOMPARE(end.value("of").toInt(), 3);
            QVERIFY(end.value("done").toBool());
            // Two rounds are set, so the end of the first is not marked as the last.
            QVERIFY(!end.value("last").toBool());
        }
        // The next round adds to the totals; the second is the last.
        QVERIFY(c.rounds.startRound());
        // Cleared after the start, so that the start sound is not among those compared below.
        c.sound.played.clear();
        c.rounds.endRound();
        QCOMPARE(c.rounds.phase(), ClassRounds::Phase::Over);
        QCOMPARE(c.sound.played, QStringList{"\\applous.WAV"}); // the winners
        QVERIFY(c.last(1, "end").value("last").toBool());
        // The round was ended from outside before this phone had hit its words, so it is over but
        // not done.
        QVERIFY(!c.last(1, "end").value("done").toBool());
        const QList<ClassRounds::Standing> standings = c.rounds.standings();
        QCOMPARE(standings.last().seat, 3);
        // Seats 1 and 2 are level and nobody tapped in the second round, so whichever of them is
        // listed first has a total equal to seat 1's score from the first round.
        QCOMPARE(standings.first().total, c.told(1, "end").first().value("score").toInt());
        QVERIFY(!c.rounds.startRound());
    }

    void theClockEndsTheRoundWithTheGamesSounds()
    {
        Class c;
        ClassRounds::Setup setup;
        setup.boxes = {0};
        setup.seconds = 12;
        setup.rounds = 2;
        c.rounds.setSetup(setup);
        c.rounds.seatTaken(1, "하은");
        c.rounds.startRound();
        QCOMPARE(c.last(1, "round").value("left").toInt(), 12);
        // Each tick counts as one second, so twelve calls run the whole round at once without
        // waiting.
        for (int second = 0; second < 12; ++second)
            c.rounds.tick();
        QCOMPARE(c.rounds.phase(), ClassRounds::Phase::BetweenRounds);
        QCOMPARE(c.told(1, "clock").last().value("left").toInt(), 0);
        QCOMPARE(c.sound.played.count("\\timer.wav"), 2);
        // With 2 of the timer sound, 9 of this one and the timeout at the end, the twelve ticks
        // make twelve sounds.
        QCOMPARE(c.sound.played.count("\\clock2.wav"), 9);
        QCOMPARE(c.sound.played.last(), QStringLiteral("\\timeout.wav"));
        c.rounds.tick(); // a tick after the end changes nothing
        QCOMPARE(c.sound.played.last(), QStringLiteral("\\timeout.wav"));
    }

    void aPhoneBackInARoundIsToldItAgainAndALateOneWaits()
    {
        Class c;
        c.rounds.seatTaken(1, "하은");
        ClassRounds::Setup setup;
        setup.boxes = {0};
        setup.rounds = 2;
        c.rounds.setSetup(setup);
        c.rounds.startRound();
        c.rounds.tapped(1, c.boxWord(1));
        const int score = c.last(1, "shot").value("score").toInt();
        // Emptied so that the messages checked next can only come from taking the seat again, not
        // from the start of the round.
        c.sent.clear();
        c.rounds.seatTaken(1, "하은"); // the page reloaded
        QCOMPARE(c.last(1, "round").value("score").toInt(), score);
        QCOMPARE(c.last(1, "round").value("tiles").toArray().size(), 6);
        QVERIFY(!c.told(1, "box").isEmpty());

        c.rounds.seatTaken(2, "늦은이");
        QCOMPARE(c.last(2, "wait").value("n").toInt(), 2);
        QVERIFY(!c.line(2).playing);
        QVERIFY(c.rounds.tapped(2, 0)); // no game of its own yet: nothing happens
        QVERIFY(c.told(2, "shot").isEmpty());
        c.rounds.endRound();
        // Starting the next round is what brings the waiting seat into play.
        QVERIFY(c.rounds.startRound());
        QVERIFY(c.line(2).playing);
    }

    // Round after round the boxes in turn, and again from the first.
    void theRoundsTakeTheBoxesInTurn()
    {
        Class c({"태초에 하나님이", "창세기", "1", "1"}, {"빛이 있으라", "창세기", "1", "3"});
        ClassRounds::Setup setup;
        // The order of this list counts, not the box numbers: with three rounds over two boxes the
        // picks are 1, 0 and 1 again.
        setup.boxes = {1, 0};
        setup.rounds = 3;
        c.rounds.setSetup(setup);
        c.rounds.seatTaken(1, "하은");
        QStringList references;
        // The loop ends because startRound returns false once the three rounds set have been
        // played.
        while (c.rounds.startRound()) {
            references.append(c.last(1, "round").value("ref").toString());
            c.rounds.endRound();
        }
        // The parentheses keep the commas inside the braces from being read as separate macro
        // arguments.
        QCOMPARE(references, (QStringList{"창세기 1장 3절", "창세기 1장 1절", "창세기 1장 3절"}));
    }

    void playingAgainReplacesTheRoundsScores()
    {
        Class c;
        c.rounds.seatTaken(1, "하은");
        c.rounds.startRound();
        c.rounds.tapped(1, -1);
        c.rounds.endRound();
        QCOMPARE(c.rounds.standings().first().total, -5);
        // playAgain starts the first round itself; no startRound follows it.
        QVERIFY(c.rounds.playAgain());
        QCOMPARE(c.rounds.round(), 1);
        QCOMPARE(c.rounds.phase(), ClassRounds::Phase::Round);
        c.rounds.tapped(1, c.boxWord(1));
        c.rounds.endRound();
        QVERIFY(c.rounds.standings().first().total > 0);
    }

    void noRoundWithoutAVerseOrAPhone()
    {
        // The empty list is passed explicitly, since leaving it out would fill box 0 with the
        // default verse.
        Class empty(QStringList{});
        empty.rounds.seatTaken(1, "하은");
        QVERIFY(!empty.rounds.startRound());
        QCOMPARE(empty.rounds.phase(), ClassRounds::Phase::Lobby);
        // A refused start does not use up a round number.
        QCOMPARE(empty.rounds.round(), 0);

        Class nobody;
        QVERIFY(!nobody.rounds.startRound());
        nobody.rounds.seatTaken(1, "하은");
        // A seat whose phone has gone does not count as a player when a round is to start.
        nobody.rounds.seatGone(1);
        QVERIFY(!nobody.rounds.startRound());

        // Again, with every phone gone: the rounds stay over.
        Class played;
        played.rounds.seatTaken(1, "하은");
        played.rounds.startRound();
        played.rounds.endRound();
        played.rounds.seatGone(1);
        QVERIFY(!played.rounds.playAgain());
        QCOMPARE(played.rounds.phase(), ClassRounds::Phase::Over);
        QCOMPARE(played.rounds.round(), 1);
    }

    void theResultsReadBackInASpreadsheetAsTheyWere()
    {
        Class c;
        // A spreadsheet would run a name beginning with = as a formula, so it is written with an
        // apostrophe in front. The other name holds a comma and quotes, so its field is quoted and
        // its quotes doubled.
        c.rounds.seatTaken(1, "=1+1");
        c.rounds.seatTaken(2, "a,\"b\"");
        c.rounds.startRound();
        // The hit puts seat 2 in first place, so its row comes before that of seat 1, which stays
        // at 0.
        c.rounds.tapped(2, c.boxWord(2));
        c.rounds.endRound();
        const QStringList lines = c.rounds.resultsCsv().split("\r\n");
        QCOMPARE(lines.value(0), QStringLiteral("순위,이름,1라운드,합계"));
        QVERIFY(lines.value(1).startsWith("1,\"a,\"\"b\"\"\","));
        QCOMPARE(lines.value(2), QStringLiteral("2,'=1+1,0,0"));
        // Nothing follows the two seats' rows; an empty piece after a closing line break also
        // passes.
        QCOMPARE(lines.value(3), QString());
    }
};

QTEST_GUILESS_MAIN(TestClassRounds)
#include "test_class_rounds.moc"
