#include "play/shot.h"

#include <QTest>

Q_DECLARE_METATYPE(Shot::Outcome)
Q_DECLARE_METATYPE(Shot::Flight)

// How a shot comes out, from the arrow's and the box's places alone.
class TestShot : public QObject
{
    Q_OBJECT

private slots:
    void judgesByPlaceAndWidth_data()
    {
        QTest::addColumn<double>("arrowTop");
        QTest::addColumn<double>("boxLeft");
        QTest::addColumn<double>("wordWidth");
        QTest::addColumn<int>("wanted"); // -1: any word
        QTest::addColumn<Shot::Outcome>("outcome");

        // The arrow's line is x = 262; the box is the word's width + 12 wide.
        QTest::newRow("below the band") << 208.0 << 200.0 << 100.0 << -1 << Shot::Outcome::None;
        QTest::newRow("above the band") << 159.0 << 200.0 << 100.0 << -1 << Shot::Outcome::None;
        QTest::newRow("on the line") << 160.0 << 200.0 << 100.0 << -1 << Shot::Outcome::Hit;
        QTest::newRow("box ends just past the line") << 168.0 << 150.0 << 101.0 << -1 << Shot::Outcome::Hit;
        QTest::newRow("box ends on the line") << 168.0 << 150.0 << 100.0 << -1 << Shot::Outcome::Miss;
        QTest::newRow("box starts on the line") << 168.0 << 262.0 << 100.0 << -1 << Shot::Outcome::Miss;
        QTest::newRow("a wider word reaches the line") << 168.0 << 100.0 << 151.0 << -1 << Shot::Outcome::Hit;
        QTest::newRow("the word wanted") << 168.0 << 200.0 << 100.0 << 3 << Shot::Outcome::Hit;
        QTest::newRow("another word wanted") << 168.0 << 200.0 << 100.0 << 2 << Shot::Outcome::WrongWord;
        QTest::newRow("another word wanted, off the line") << 168.0 << 300.0 << 100.0 << 2 << Shot::Outcome::Miss;
    }
    void judgesByPlaceAndWidth()
    {
        QFETCH(double, arrowTop);
        QFETCH(double, boxLeft);
        QFETCH(double, wordWidth);
        QFETCH(int, wanted);
        QFETCH(Shot::Outcome, outcome);

        Shot shot;
        shot.carry(3, QStringLiteral("세상을"), wordWidth);
        shot.Pic_CMD.Left = boxLeft;
        shot.Pic_Arrow.Top = arrowTop;
        QCOMPARE(shot.judge(wanted < 0 ? std::nullopt : std::optional<int>(wanted)), outcome);
        QCOMPARE(shot.Hit_Flag, outcome == Shot::Outcome::Hit ? -1 : 0);
    }

    // A tap on a touch screen: on the box at the word it showed, or beside it.
    void judgesATap_data()
    {
        QTest::addColumn<int>("shown"); // -1: beside the box
        QTest::addColumn<int>("wanted"); // -1: any word
        QTest::addColumn<bool>("boxShown");
        QTest::addColumn<Shot::Outcome>("outcome");
        QTest::newRow("the box's word") << 3 << -1 << true << Shot::Outcome::Hit;
        QTest::newRow("the word wanted") << 3 << 3 << true << Shot::Outcome::Hit;
        QTest::newRow("another word wanted") << 3 << 2 << true << Shot::Outcome::WrongWord;
        QTest::newRow("beside the box") << -1 << 3 << true << Shot::Outcome::Miss;
        QTest::newRow("a word the box no longer carries") << 2 << 2 << true << Shot::Outcome::None;
        QTest::newRow("no box on the field") << 3 << -1 << false << Shot::Outcome::None;
    }
    void judgesATap()
    {
        QFETCH(int, shown);
        QFETCH(int, wanted);
        QFETCH(bool, boxShown);
        QFETCH(Shot::Outcome, outcome);

        Shot shot;
        shot.carry(3, QStringLiteral("세상을"), 60);
        if (!boxShown)
            shot.putAway();
        const auto word = [](int index) { return index < 0 ? std::nullopt : std::optional<int>(index); };
        QCOMPARE(shot.judgeTap(word(shown), word(wanted)), outcome);
        // A box once hit takes no second tap until it carries the next word.
        if (outcome == Shot::Outcome::Hit)
            QCOMPARE(shot.judgeTap(word(shown), word(wanted)), Shot::Outcome::None);
    }

    // A hit box rises with the arrow and leaves the field; a missed arrow is spent at the top.
    void theArrowFliesUntilItLeavesTheField()
    {
        for (const bool hit : {false, true}) {
            Shot shot;
            shot.carry(0, QStringLiteral("빛"), 20);
            shot.startRow();
            shot.restBow();
            shot.loose();
            QList<Shot::Flight> flights;
            for (int tick = 0; tick < 12 && (flights.isEmpty() || flights.last() != Shot::Flight::Spent); ++tick) {
                if (hit && shot.Pic_Arrow.Top == 168)
                    shot.Hit_Flag = -1;
                flights.append(shot.flyArrow());
            }
            QCOMPARE(flights.last(), Shot::Flight::Spent);
            QCOMPARE(flights.contains(Shot::Flight::BoxGone), hit);
            QVERIFY(shot.Img_Power_Visible); // the bow is ready again
            QVERIFY(!shot.Pic_Arrow.Visible);
            if (hit) {
                QVERIFY(!shot.Pic_CMD.Visible);
                QCOMPARE(shot.Pic_CMD.Top, 168.0); // back in its row for the next word
            }
        }
    }

    void theBoxTurnsAtTheEnds_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<int>("dirBefore");
        QTest::addColumn<int>("dirAfter");

        // Move_Dir 1 moves left, -1 right; the field ends at 16 and 508.
        QTest::newRow("past the left end") << 15.0 << 1 << -1;
        QTest::newRow("at the left end") << 16.0 << 1 << 1;
        QTest::newRow("past the right end") << 508.0 - 100 + 1 << -1 << 1;
        QTest::newRow("at the right end") << 508.0 - 100 << -1 << -1;
    }
    void theBoxTurnsAtTheEnds()
    {
        QFETCH(double, left);
        QFETCH(int, dirBefore);
        QFETCH(int, dirAfter);

        Shot shot;
        shot.carry(0, QStringLiteral("빛"), 88); // a box 100 wide
        shot.Pic_CMD.Left = left;
        shot.Move_Dir = static_cast<int16_t>(dirBefore);
        QCOMPARE(shot.turnAtTheEnds(), dirBefore != dirAfter);
        QCOMPARE(shot.Move_Dir, dirAfter);
    }
};

QTEST_GUILESS_MAIN(TestShot)
#include "test_shot.moc"
