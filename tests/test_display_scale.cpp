#include "layout/display_scale.h"

#include <QSettings>
#include <cmath>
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
        QTest::newRow("--scale 0.5") << QStringList{"--scale", "0.5"} << false << QVariant(0.5) << false;
        for (const char *value : {"abc", "0", "-3", "1e9", "0.4", "nan", "inf", ""})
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
        // Only an unknown option leaves nothing to start with.
        QCOMPARE(options.unreadable, arguments.contains("--big"));
    }

    // A verse set to open is the first argument that is no option.
    void aSetFileIsTheArgumentThatIsNoOption()
    {
        const Options options = parseArguments({"kestrel", "--fullscreen", "/home/a/2027년 1분기 요절.kvset", "other"});
        QCOMPARE(options.file, QStringLiteral("/home/a/2027년 1분기 요절.kvset"));
        QVERIFY(options.fullScreen);
        QVERIFY(options.error.isEmpty());
        QCOMPARE(parseArguments({"kestrel"}).file, QString());
    }

    // The screens our users have, each with a 40-pixel taskbar (in its own
    // pixels: 60 device pixels at 150 %): the window, frame and all, lies
    // inside the work area at the largest factor not above the wanted one.
    // Where the design size fits, it is exactly the design size.
    void aWindowTakesTheLargestFactorThatFits_data()
    {
        QTest::addColumn<QVariant>("wanted");
        QTest::addColumn<QSize>("screen");   // in device pixels
        QTest::addColumn<qreal>("pixelRatio");
        QTest::addColumn<qreal>("factor");   // 0: below the wanted one, as large as fits
        const QVariant design;
        QTest::newRow("1366×768") << design << QSize(1366, 768) << 1.0 << 0.0;
        QTest::newRow("1920×1080 at 150 %") << design << QSize(1920, 1080) << 1.5 << 0.0;
        QTest::newRow("1280×800") << design << QSize(1280, 800) << 1.0 << 0.0;
        QTest::newRow("1920×1080 at 125 %") << design << QSize(1920, 1080) << 1.25 << 1.0;
        QTest::newRow("1024×768 projector") << design << QSize(1024, 768) << 1.0 << 0.0;
        QTest::newRow("1024×600 netbook") << design << QSize(1024, 600) << 1.0 << 0.0;
        QTest::newRow("1920×1080") << design << QSize(1920, 1080) << 1.0 << 1.0;
        QTest::newRow("1.5 on 1920×1080") << QVariant(1.5) << QSize(1920, 1080) << 1.0 << 0.0;
        QTest::newRow("1.5 on 3840×2160") << QVariant(1.5) << QSize(3840, 2160) << 1.0 << 1.5;
        QTest::newRow("2 as text on 3840×2160") << QVariant("2") << QSize(3840, 2160) << 1.0 << 2.0;
        QTest::newRow("0.75 wanted") << QVariant(0.75) << QSize(1920, 1080) << 1.0 << 0.75;
        QTest::newRow("0.5 wanted on 1024×600") << QVariant(0.5) << QSize(1024, 600) << 1.0 << 0.5;
        QTest::newRow("smaller than the smallest factor") << design << QSize(480, 360) << 1.0 << display_scale::MinFactor;
        for (const char *nonsense : {"0", "-3", "1e9", "abc", "0.4", "nan", "9"})
            QTest::addRow("%s", nonsense) << QVariant(nonsense) << QSize(3840, 2160) << 1.0 << 1.0;
    }
    void aWindowTakesTheLargestFactorThatFits()
    {
        QFETCH(QVariant, wanted);
        QFETCH(QSize, screen);
        QFETCH(qreal, pixelRatio);
        QFETCH(qreal, factor);
        const QSize logical = (QSizeF(screen) / pixelRatio).toSize();
        const QSize available = logical - QSize(0, 40);
        const Shown shown = shownAt(choose({}, wanted), {logical, available});
        QVERIFY(!shown.fullScreen);
        if (factor > 0) {
            QCOMPARE(shown.factor, factor);
        } else {
            const qreal asked = validFactor(wanted) > 0 ? validFactor(wanted) : 1;
            QVERIFY2(shown.factor < asked, qPrintable(QString::number(shown.factor)));
            // A thousandth more would not fit.
            const qreal more = shown.factor + 0.001;
            const QSize larger = QSize(std::ceil(GameSize.width() * more), std::ceil(GameSize.height() * more)).grownBy(AssumedFrame);
            QVERIFY(larger.width() > available.width() || larger.height() > available.height());
        }
        const QSize window(std::ceil(GameSize.width() * shown.factor), std::ceil(GameSize.height() * shown.factor));
        if (shown.factor > MinFactor) {
            const QSize framed = window.grownBy(AssumedFrame);
            QVERIFY2(framed.width() <= available.width() && framed.height() <= available.height(),
                     qPrintable(QStringLiteral("%1×%2").arg(framed.width()).arg(framed.height())));
        }
        // With no screen known, the wanted factor.
        QCOMPARE(shownAt(choose({}, wanted), {}).factor, validFactor(wanted) > 0 ? validFactor(wanted) : 1.0);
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
        const Choice choice = choose({}, settings.value(QLatin1String(SettingKey)));
        QCOMPARE(choice.wanted, factor);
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
        QTest::newRow("--scale below 1") << QStringList{"--scale", "0.75"} << 0.75 << false;
        QTest::newRow("a bad --scale") << QStringList{"--fullscreen", "--scale", "x"} << 1.0 << false;
    }
    void theStartingChoice()
    {
        QFETCH(QStringList, arguments);
        QFETCH(qreal, factor);
        QFETCH(bool, fullScreen);
        arguments.prepend(QStringLiteral("kestrel"));
        const Choice choice = choose(parseArguments(arguments), QVariant(1.5));
        QCOMPARE(choice.wanted, factor);
        QCOMPARE(choice.fullScreen, fullScreen);
    }

    // Full screen shows the whole game, 4:3, as big as the screen allows,
    // letterboxed, on every screen, also one smaller than the design.
    void fullScreenIsTheLargestFit_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<qreal>("factor");
        QTest::newRow("1920×1080") << QSize(1920, 1080) << 1080.0 / 768;
        QTest::newRow("1280×1024, width decides") << QSize(1280, 1024) << 1.25;
        QTest::newRow("the design size") << QSize(1024, 768) << 1.0;
        QTest::newRow("3840×2160") << QSize(3840, 2160) << 2.8125;
        QTest::newRow("1366×768") << QSize(1366, 768) << 1.0;
        QTest::newRow("1280×720") << QSize(1280, 720) << 720.0 / 768;
        QTest::newRow("1024×600") << QSize(1024, 600) << 600.0 / 768;
        QTest::newRow("800×600, width decides") << QSize(800, 600) << 800.0 / 1024;
    }
    void fullScreenIsTheLargestFit()
    {
        QFETCH(QSize, screen);
        QFETCH(qreal, factor);
        const Screen room{screen, screen - QSize(0, 40)};
        QCOMPARE(shownAt({1.5, true}, room), (Shown{factor, true}));
        QCOMPARE(shownAt({1.5, false}, room), (Shown{windowFactor(1.5, room.available), false}));
        QCOMPARE(shownAt({1.5, true}, {}), (Shown{1.5, false}));
    }

    // --help lists both options in Korean.
    void helpNamesTheOptions()
    {
        for (const char *asked : {"--help", "-h"}) {
            const Options options = parseArguments({QStringLiteral("kestrel"), QLatin1String(asked)});
            QVERIFY(options.help);
            QVERIFY(options.error.isEmpty());
        }
        QVERIFY(!parseArguments({QStringLiteral("kestrel")}).help);
        const QString help = helpText();
        for (const char *option : {"--fullscreen", "--scale F", "--help", "0.5"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        QVERIFY(help.contains(QStringLiteral("사용법")));
    }
};

QTEST_GUILESS_MAIN(TestDisplayScale)
#include "test_display_scale.moc"
