/*
 * Checks the clock without a game: its arithmetic on plain seconds, then one clock's state, where
 * a limit set by the player overrides the level's own time and ticks count down to zero.
 */
#include "play/game_clock.h"

#include <QTest>

class TestGameClock : public QObject
{
    Q_OBJECT

private slots:
    void showsMinutesAndSeconds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "00:00";
        QTest::newRow("under a minute") << 9 << "00:09";
        QTest::newRow("a minute and a half") << 90 << "01:30";
        // 32767 seconds are 546 minutes and 7 seconds; the text keeps the last two digits of the
        // minutes, 46.
        QTest::newRow("the top of the range") << 32767 << "46:07";
    }
    void showsMinutesAndSeconds()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(GameClock::text(seconds), text);
    }

    // ▲ adds 30 seconds until the range ends; ▼ takes 30 while more are left.
    void stepsByHalfMinutes()
    {
        QCOMPARE(GameClock::raised(60), int16_t(90));
        // 32738 + 30 would be 32768, one past int16_t, so the time stays as it was.
        QCOMPARE(GameClock::raised(32767 - 29), int16_t(32767 - 29));
        QCOMPARE(GameClock::lowered(90), std::optional<int16_t>(60));
        QCOMPARE(GameClock::lowered(31), std::optional<int16_t>(1));
        QCOMPARE(GameClock::lowered(30), std::nullopt);
    }

    void theLevelsTimeUntilThePlayerSetsOne()
    {
        GameClock clock;
        QCOMPARE(clock.startSeconds(play::Level::Look, 40), 60);
        QCOMPARE(clock.startSeconds(play::Level::FromMemory, 40), 240);
        QVERIFY(!clock.setLimit(0, true));
        QVERIFY(!clock.setByPlayer());
        QVERIFY(clock.setLimit(90, true));
        QCOMPARE(clock.startSeconds(play::Level::FromMemory, 40), 90);
        // The same 90 seconds, but not as the player's: the level's time, 40 times 6 seconds,
        // counts again.
        QVERIFY(clock.setLimit(90, false));
        QCOMPARE(clock.startSeconds(play::Level::FromMemory, 40), 240);
    }

    void ticksDownToNoneAndStops()
    {
        GameClock clock;
        clock.startFrom(2);
        QCOMPARE(clock.Label_T, "00:02");
        QVERIFY(clock.tick());
        QVERIFY(clock.tick());
        QCOMPARE(clock.Label_T, "00:00");
        // The tick from 1 to 0 still returned true; at 0 it returns false and nothing goes
        // negative.
        QVERIFY(!clock.tick());
        QCOMPARE(clock.Time_Left, int16_t(0));
    }
};

QTEST_GUILESS_MAIN(TestGameClock)
#include "test_game_clock.moc"
