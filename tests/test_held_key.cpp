#include "game/held_key.h"

#include <QTest>

class TestHeldKey : public QObject
{
    Q_OBJECT

private slots:
    // Steps: "p<time>" press, "r<time>" release, "s" the events queued with a
    // release have been handled, "x" focus lost. What happened: "+" a hold
    // began, "-" a hold ended.
    void aHoldEndsOnlyWithItsLastRelease_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a tap") << "p100 r180 s" << "+-";
        QTest::newRow("unmarked repeats: release and press at one time") << "p100 r760 p760 r800 p800 s r900 s" << "+-";
        QTest::newRow("a press while down") << "p100 p130 r180 s" << "+-";
        QTest::newRow("a second tap before the first release is settled") << "p100 r180 p230 r300 s" << "+-+-";
        QTest::newRow("zero is no time: synthetic events are taps") << "p0 r0 p0 r0 s" << "+-+-";
        QTest::newRow("a release without a press") << "r180 s" << "";
        QTest::newRow("focus lost while down: the next press begins a hold") << "p100 x p400 r480 s" << "++-";
    }
    void aHoldEndsOnlyWithItsLastRelease()
    {
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        HeldKey key;
        QString happened;
        for (const QString &step : steps.split(u' ')) {
            const std::uint64_t time = step.mid(1).toULongLong();
            if (step.startsWith(u'p')) {
                const HeldKey::Change change = key.press(time);
                happened += QString(change.released ? "-" : "") + (change.pressed ? "+" : "");
            } else if (step.startsWith(u'r')) {
                key.release(time);
            } else if (step == u"s") {
                happened += key.settle() ? "-" : "";
            } else if (step == u"x") {
                key.reset();
            }
        }
        QCOMPARE(happened, expected);
    }
};

QTEST_GUILESS_MAIN(TestHeldKey)
#include "test_held_key.moc"
