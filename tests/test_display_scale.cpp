#include "game/display_scale.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace display_scale;

class TestDisplayScale : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    // The command line: what it asks for, and a one-line message for what it gets wrong.
    void theCommandLineIsRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QVariant>("scale");
        QTest::addColumn<bool>("bad");
        const QVariant none;
        QTest::newRow("nothing") << QStringList{} << false << none << false;
        QTest::newRow("--fullscreen") << QStringList{"--fullscreen"} << true << none << false;
        QTest::newRow("-fullscreen") << QStringList{"-fullscreen"} << true << none << false;
        QTest::newRow("--scale 1.5") << QStringList{"--scale", "1.5"} << false << QVariant(1.5) << false;
        QTest::newRow("--scale=2 --fullscreen") << QStringList{"--scale=2", "--fullscreen"} << true << QVariant(2.0) << false;
        QTest::newRow("--scale without a number") << QStringList{"--scale"} << false << none << true;
        for (const char *value : {"abc", "0", "-3", "1e9", "0.5", "nan", "inf", ""})
            QTest::addRow("--scale %s", value) << QStringList{"--scale", value} << false << none << true;
        QTest::newRow("an unknown option") << QStringList{"--big"} << false << none << true;
    }
    void theCommandLineIsRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, fullScreen);
        QFETCH(QVariant, scale);
        QFETCH(bool, bad);
        arguments.prepend(QStringLiteral("kestrel"));
        const Options options = parseArguments(arguments);
        QCOMPARE(options.fullScreen, fullScreen);
        QCOMPARE(options.scale, scale);
        QCOMPARE(!options.error.isEmpty(), bad);
        QVERIFY(!options.error.contains(u'\n'));
    }

    // The factor used: the wanted one when the game fits the screen at it,
    // no more than fits, and 1 for nonsense or a screen smaller than the design.
    void aWindowGetsAFactorThatFits_data()
    {
        QTest::addColumn<QVariant>("wanted");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<qreal>("factor");
        const QSize big(3840, 2100), hd(1920, 1050);
        QTest::newRow("none saved") << QVariant() << big << 1.0;
        QTest::newRow("1.5") << QVariant(1.5) << big << 1.5;
        QTest::newRow("2 as text") << QVariant("2") << big << 2.0;
        QTest::newRow("more than fits") << QVariant(2.0) << hd << 1050.0 / 768;
        QTest::newRow("a screen smaller than the design") << QVariant(2.0) << QSize(800, 600) << 1.0;
        QTest::newRow("no screen") << QVariant(2.0) << QSize() << 1.0;
        for (const char *nonsense : {"0", "-3", "1e9", "abc", "0.5", "nan", "9"})
            QTest::addRow("%s", nonsense) << QVariant(nonsense) << big << 1.0;
    }
    void aWindowGetsAFactorThatFits()
    {
        QFETCH(QVariant, wanted);
        QFETCH(QSize, available);
        QFETCH(qreal, factor);
        QCOMPARE(windowFactor(wanted, available), factor);
    }

    // Nonsense in the settings file itself starts the game at its design size.
    void aSavedNonsenseScaleIsTheDesignSize_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qreal>("factor");
        QTest::newRow("1.25") << QByteArray("scale=1.25") << 1.25;
        for (const char *line : {"scale=0", "scale=-3", "scale=1e9", "scale=abc", "scale=", "scale=@ByteArray(\\0\\x1)",
                                 "scale=1, 2"})
            QTest::addRow("%s", line) << QByteArray(line) << 1.0;
    }
    void aSavedNonsenseScaleIsTheDesignSize()
    {
        QFETCH(QByteArray, line);
        QFETCH(qreal, factor);
        const QString path = m_folder.filePath(QString::fromLatin1(line.toHex()) + ".conf"); // any system takes the name
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[display]\n" + line + "\n");
        file.close();
        const QSettings settings(path, QSettings::IniFormat);
        const Choice choice = choose({}, settings.value(QLatin1String(SettingKey)), QSize(3840, 2100));
        QCOMPARE(choice.windowFactor, factor);
        QVERIFY(!choice.fullScreen);
    }

    // The command line wins over the saved factor; a bad option means the design size in a window.
    void theStartingChoice_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<qreal>("factor");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("the saved factor") << QStringList{} << 1.5 << false;
        QTest::newRow("--scale over it") << QStringList{"--scale", "2"} << 2.0 << false;
        QTest::newRow("--fullscreen") << QStringList{"--fullscreen"} << 1.5 << true;
        QTest::newRow("a bad --scale") << QStringList{"--fullscreen", "--scale", "x"} << 1.0 << false;
    }
    void theStartingChoice()
    {
        QFETCH(QStringList, arguments);
        QFETCH(qreal, factor);
        QFETCH(bool, fullScreen);
        arguments.prepend(QStringLiteral("kestrel"));
        const Choice choice = choose(parseArguments(arguments), QVariant(1.5), QSize(3840, 2100));
        QCOMPARE(choice.windowFactor, factor);
        QCOMPARE(choice.fullScreen, fullScreen);
    }

    // Full screen shows the whole game, 4:3, as big as the screen allows; on a
    // screen smaller than the design it is the window instead, never cut off.
    void fullScreenIsTheLargestFit_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<qreal>("factor");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("1920×1080") << QSize(1920, 1080) << 1080.0 / 768 << true;
        QTest::newRow("1280×1024, width decides") << QSize(1280, 1024) << 1.25 << true;
        QTest::newRow("the design size") << QSize(1024, 768) << 1.0 << true;
        QTest::newRow("3840×2160") << QSize(3840, 2160) << 2.8125 << true;
        QTest::newRow("800×600") << QSize(800, 600) << 1.5 << false;
        QTest::newRow("1024×600") << QSize(1024, 600) << 1.5 << false;
        QTest::newRow("no screen") << QSize() << 1.5 << false;
    }
    void fullScreenIsTheLargestFit()
    {
        QFETCH(QSize, screen);
        QFETCH(qreal, factor);
        QFETCH(bool, fullScreen);
        const Shown shown = shownAt({1.5, true}, screen);
        QCOMPARE(shown.factor, factor);
        QCOMPARE(shown.fullScreen, fullScreen);
        QCOMPARE(shownAt({1.5, false}, screen).factor, 1.5);
    }
};

QTEST_GUILESS_MAIN(TestDisplayScale)
#include "test_display_scale.moc"
