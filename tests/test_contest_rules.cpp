#include "play/contest_rules.h"

#include <QTest>

namespace {

ContestRules contest(int teams, int rounds, bool boxesInTurn = false, int firstBox = 0, QList<int> withVerses = {})
{
    ContestRules::Settings settings;
    for (int i = 0; i < teams; ++i)
        settings.teams.append(ContestRules::defaultTeam(i));
    settings.rounds = rounds;
    settings.firstBox = firstBox;
    settings.boxesInTurn = boxesInTurn;
    return ContestRules(settings, withVerses);
}

// "play N" (the current team plays and scores N), "skip", "again", "end".
void step(ContestRules &rules, const QString &action)
{
    if (action.startsWith(u"play ")) {
        rules.startTurn();
        rules.turnPlayed(action.sliced(5).toInt());
    } else if (action == u"skip") {
        rules.skipTurn();
    } else if (action == u"again") {
        rules.giveTurnAgain();
    } else if (action == u"end") {
        rules.end();
    }
}

// "청팀 1 40, 백팀 2 10": name, place and score from the first place down.
QString standings(const ContestRules &rules)
{
    QStringList parts;
    for (const ContestRules::Standing &s : rules.standings())
        parts << QStringLiteral("%1 %2 %3").arg(rules.teams()[s.team].name).arg(s.place).arg(rules.teams()[s.team].score);
    return parts.join(QStringLiteral(", "));
}

} // namespace

class TestContestRules : public QObject
{
    Q_OBJECT

private slots:
    // Turns go team by team, round by round; each game's score goes to the
    // team that played it; the host can skip a turn, give the turn just
    // played again (its score taken back), or end the contest at any time.
    void turnsScoreForTheTeamThatPlays_data()
    {
        QTest::addColumn<int>("teams");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("next");     // "team/round" of the turn to come, or "finished"
        QTest::addColumn<QString>("standing");
        QTest::newRow("nothing played") << 2 << 1 << QStringList{} << "청팀/0" << "청팀 1 0, 백팀 1 0";
        QTest::newRow("one round to its end") << 2 << 1 << QStringList{"play 30", "play 45"} << "finished"
                                              << "백팀 1 45, 청팀 2 30";
        QTest::newRow("two rounds add up") << 2 << 2 << QStringList{"play 30", "play 45", "play 40"} << "백팀/1"
                                           << "청팀 1 70, 백팀 2 45";
        QTest::newRow("three teams in order") << 3 << 1 << QStringList{"play 5", "play 15"} << "3팀/0"
                                              << "백팀 1 15, 청팀 2 5, 3팀 3 0";
        QTest::newRow("a skipped turn scores nothing") << 2 << 1 << QStringList{"skip", "play 20"} << "finished"
                                                       << "백팀 1 20, 청팀 2 0";
        QTest::newRow("again takes the score back") << 2 << 1 << QStringList{"play 30", "again"} << "청팀/0"
                                                    << "청팀 1 0, 백팀 1 0";
        QTest::newRow("again, then played once more") << 2 << 1 << QStringList{"play 30", "again", "play -10", "play 5"}
                                                      << "finished" << "백팀 1 5, 청팀 2 -10";
        QTest::newRow("again after the last turn reopens the contest") << 2 << 1 << QStringList{"play 1", "play 2", "again"}
                                                                       << "백팀/0" << "청팀 1 1, 백팀 2 0";
        QTest::newRow("again before any turn does nothing") << 2 << 1 << QStringList{"again"} << "청팀/0"
                                                            << "청팀 1 0, 백팀 1 0";
        // Only the turn just played comes back, once: never the ones before it.
        QTest::newRow("again twice gives back one turn") << 3 << 1 << QStringList{"play 20", "skip", "again", "again"}
                                                          << "백팀/0" << "청팀 1 20, 백팀 2 0, 3팀 2 0";
        QTest::newRow("again after a turn played again") << 2 << 2 << QStringList{"play 20", "again", "play 30", "again"}
                                                          << "청팀/0" << "청팀 1 0, 백팀 1 0";
        QTest::newRow("no again after ending early") << 2 << 1 << QStringList{"play 20", "end", "again"} << "finished"
                                                      << "청팀 1 20, 백팀 2 0";
        QTest::newRow("ended early, the scores stand") << 3 << 2 << QStringList{"play 10", "end"} << "finished"
                                                       << "청팀 1 10, 백팀 2 0, 3팀 2 0";
        QTest::newRow("a tie shares the place") << 3 << 1 << QStringList{"play 20", "play 20", "play 5"} << "finished"
                                                << "청팀 1 20, 백팀 1 20, 3팀 3 5";
        QTest::newRow("nothing after the end") << 2 << 1 << QStringList{"end", "play 50", "skip"} << "finished"
                                               << "청팀 1 0, 백팀 1 0";
    }
    void turnsScoreForTheTeamThatPlays()
    {
        QFETCH(int, teams);
        QFETCH(int, rounds);
        QFETCH(QStringList, actions);
        QFETCH(QString, next);
        QFETCH(QString, standing);
        ContestRules rules = contest(teams, rounds);
        for (const QString &action : actions)
            step(rules, action);
        const QString upNext = rules.phase() == ContestRules::Phase::Finished
                                   ? QStringLiteral("finished")
                                   : QStringLiteral("%1/%2").arg(rules.teams()[rules.currentTeam()].name).arg(rules.currentRound());
        QCOMPARE(upNext, next);
        QCOMPARE(standings(rules), standing);
    }

    // Ending early is told apart from an end reached by the last turn, with the round reached.
    void anEarlyEndIsToldWithItsRound()
    {
        ContestRules early = contest(2, 3);
        for (const char *action : {"play 1", "play 2", "play 3", "end"})
            step(early, action);
        QVERIFY(early.endedEarly());
        QCOMPARE(early.roundReached(), 1);
        ContestRules whole = contest(2, 1);
        for (const char *action : {"play 1", "play 2", "end"})
            step(whole, action);
        QVERIFY(!whole.endedEarly());
        QCOMPARE(whole.roundReached(), 0);
    }

    // A score comes only from a game that was started.
    void aScoreWithoutAStartedGameCountsNothing()
    {
        ContestRules rules = contest(2, 1);
        rules.turnPlayed(99);
        QCOMPARE(rules.teams()[0].score, 0);
        QCOMPARE(rules.phase(), ContestRules::Phase::Waiting);
        rules.startTurn();
        QVERIFY(!rules.giveTurnAgain()); // not while a game is played
        QCOMPARE(rules.phase(), ContestRules::Phase::Playing);
    }

    // Two to six teams, named 청팀, 백팀, then by number when left unnamed; one to ten rounds.
    void teamsAndRoundsStayWithinBounds_data()
    {
        QTest::addColumn<int>("teams");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("keptRounds");
        QTest::newRow("one team") << 1 << 1 << QStringList{"청팀", "백팀"} << 1;
        QTest::newRow("six") << 6 << 3 << QStringList{"청팀", "백팀", "3팀", "4팀", "5팀", "6팀"} << 3;
        QTest::newRow("seven") << 7 << 0 << QStringList{"청팀", "백팀", "3팀", "4팀", "5팀", "6팀"} << 1;
        QTest::newRow("many rounds") << 2 << 99 << QStringList{"청팀", "백팀"} << ContestRules::MaxRounds;
    }
    void teamsAndRoundsStayWithinBounds()
    {
        QFETCH(int, teams);
        QFETCH(int, rounds);
        QFETCH(QStringList, names);
        QFETCH(int, keptRounds);
        const ContestRules rules = contest(teams, rounds);
        QStringList kept;
        for (const ContestRules::Team &team : rules.teams())
            kept << team.name;
        QCOMPARE(kept, names);
        QCOMPARE(rules.rounds(), keptRounds);
    }

    // One box for every round, or the boxes holding a verse in turn from the chosen one.
    void eachRoundPlaysItsBox_data()
    {
        QTest::addColumn<bool>("inTurn");
        QTest::addColumn<int>("firstBox");
        QTest::addColumn<QList<int>>("withVerses");
        QTest::addColumn<QList<int>>("boxes"); // of rounds 0, 1, 2, 3
        QTest::newRow("the chosen box") << false << 4 << QList<int>{0, 4, 7} << QList<int>{4, 4, 4, 4};
        QTest::newRow("in turn from the chosen box") << true << 4 << QList<int>{0, 4, 7} << QList<int>{4, 7, 0, 4};
        QTest::newRow("from a box without a verse") << true << 5 << QList<int>{0, 4, 7} << QList<int>{7, 0, 4, 7};
        QTest::newRow("no box holds a verse") << true << 2 << QList<int>{} << QList<int>{2, 2, 2, 2};
    }
    void eachRoundPlaysItsBox()
    {
        QFETCH(bool, inTurn);
        QFETCH(int, firstBox);
        QFETCH(QList<int>, withVerses);
        QFETCH(QList<int>, boxes);
        ContestRules rules = contest(2, 4, inTurn, firstBox, withVerses);
        QList<int> played;
        while (rules.phase() != ContestRules::Phase::Finished) {
            if (rules.currentTeam() == 0)
                played << rules.currentBox();
            step(rules, QStringLiteral("play 1"));
        }
        QCOMPARE(played, boxes);
    }
};

QTEST_GUILESS_MAIN(TestContestRules)
#include "test_contest_rules.moc"
