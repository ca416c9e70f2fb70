#include "layout/checked16.h"

#include <QTest>

class TestChecked16 : public QObject
{
    Q_OBJECT

private slots:
    // A result outside the 16-bit range is a failed step and leaves the target unchanged.
    void resultsOutsideTheRangeLeaveTheTargetUnchanged_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("expected");
        QTest::newRow("inside") << 100 << -105 << true << -5;
        QTest::newRow("up to the top") << 32760 << 7 << true << 32767;
        QTest::newRow("past the top") << 32760 << 8 << false << 32760;
        QTest::newRow("down to the bottom") << -32763 << -5 << true << -32768;
        QTest::newRow("past the bottom") << -32764 << -5 << false << -32764;
    }
    void resultsOutsideTheRangeLeaveTheTargetUnchanged()
    {
        QFETCH(int, start);
        QFETCH(int, delta);
        QFETCH(bool, succeeds);
        QFETCH(int, expected);
        int16_t value = static_cast<int16_t>(start);
        QCOMPARE(checked16::assign(value, checked16::add(value, delta)), succeeds);
        QCOMPARE(int(value), expected);
    }

    void productsAreCheckedToo()
    {
        QCOMPARE(checked16::mul(30, -1), std::optional<int16_t>(-30));
        QCOMPARE(checked16::mul(200, 200), std::nullopt);
        QCOMPARE(checked16::sub(-32768, 1), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestChecked16)
#include "test_checked16.moc"
