#include "game/frm_main.h"
#include "startup/frm_logo.h"
#include "startup/splash_window.h"
#include "verses/app_state.h"
#include "write_only_file.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

class TestSplash : public QObject
{
    Q_OBJECT

    // The splash in its window, as the program shows it.
    struct Shown
    {
        explicit Shown(AppState &app) : window(splash_window::make()), splash(new FrmLogo(app, *window))
        {
            QObject::connect(splash, &FrmLogo::gameWindowShown, [this](FrmMain *shownGame) { game = shownGame; });
        }
        ~Shown()
        {
            if (splash)
                delete splash->gameWindow();
            delete game.data();
            delete window.data();
        }
        QPointer<QWidget> window; // deleted once closed, with the splash
        QPointer<FrmLogo> splash;
        QPointer<FrmMain> game; // once shown
    };

    // Shows the splash until it has loaded, then ends it before its tick
    // opens a game window (one opened all the same goes with it).
    static void showAndLoad(AppState &app)
    {
        Shown shown(app);
        shown.window->show();
        QTRY_VERIFY(!app.App_Dir.isEmpty());
    }

private slots:
    // No title bar: the title picture inside a 1-pixel frame, the client area's
    // bottom row in the window's own colour.
    void theSplashIsThePictureInAThinFrame()
    {
        AppState app;
        Shown shown(app);
        QWidget &window = *shown.window;
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window.size(), QSize(642, 483));
        QCOMPARE(shown.splash->geometry(), window.rect());
        const QImage shot = window.grab().toImage();
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath("../tests/splash.png"));
        const QColor frame = shot.pixelColor(0, 0);
        QCOMPARE(shot.pixelColor(641, 482), frame);
        QVERIFY(shot.pixelColor(1, 1) != frame);
        QCOMPARE(shot.pixelColor(320, 481), window.palette().color(QPalette::Window));
        QVERIFY(shot.pixelColor(320, 480) != window.palette().color(QPalette::Window));
    }

    // Loading reads the selection file and fixes the program folder, once
    // the splash is on screen: nothing before it waits for the disk.
    void loadingFixesTheFolderAndReadsTheVerses()
    {
        AppState app;
        app.selectionFilePath = QFINDTESTDATA("../assets/data/Kestrel.QVD");
        {
            Shown shown(app);
            QVERIFY(app.App_Dir.isEmpty());
            QCOMPARE(app.Verse_Table.cell(0, 0), QString());
        }
        showAndLoad(app);
        QVERIFY(app.App_Dir.endsWith(QDir::separator()));
        QCOMPARE(app.Verse_Table.cell(0, 0), QStringLiteral("항상 기뻐하라"));
        QCOMPARE(app.Verse_Table.cell(9, 1), QStringLiteral("요한복음"));
    }

    // A selection file that is there but cannot be read must not be written
    // over later; a missing one is simply empty.
    void loadingNotesWhetherTheSelectionFileCouldBeRead()
    {
        QTemporaryDir dir;
        AppState app;
        app.selectionFilePath = dir.filePath(QStringLiteral("Kestrel.QVD"));
        showAndLoad(app);
        QVERIFY(app.selectionFileReadable);
        WriteOnlyFile file(app.selectionFilePath, "a;b;c;d;\r\n");
        if (!file.isUnreadable())
            QSKIP("this user reads files of mode 0200");
        app.App_Dir.clear();
        showAndLoad(app);
        QVERIFY(!app.selectionFileReadable);
    }

    // Records read without their damaged entries: the user is told once,
    // over the game window, where the file as it was is kept.
    void damagedRecordsAreToldOverTheGameWindow()
    {
        QTemporaryDir dir;
        AppState app;
        app.recordFilePath = dir.filePath(QStringLiteral("Kestrel.records"));
        QFile file(app.recordFilePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"format": "Kestrel verse records", "version": 2, "verses": [{"text": 1}]})");
        file.close();
        Shown shown(app);
        shown.window->show();
        QTRY_VERIFY(shown.game && shown.game->isVisible());
        QMessageBox *message = shown.game->findChild<QMessageBox *>();
        QVERIFY(message);
        QTRY_VERIFY(message->isVisible());
        QVERIFY2(message->text().contains(QStringLiteral("구절 기록 1개를 빼고")), qPrintable(message->text()));
        QVERIFY(message->text().contains(QDir::toNativeSeparators(app.recordFilePath + ".damaged-")));
        QCOMPARE(app.recordFilePath, dir.filePath(QStringLiteral("Kestrel.records")));
    }

    // The first tick shows exactly one game window and closes the splash's window.
    void theFirstTickOpensTheGameWindowOnce()
    {
        AppState app;
        Shown shown(app);
        shown.window->show();
        QTRY_VERIFY(shown.game && shown.game->isVisible());
        QTRY_VERIFY(!shown.window);
        QTest::qWait(300);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](const QWidget *w) { return w->inherits("FrmMain") && w->isVisible(); }),
                 1);
    }
};

QTEST_MAIN(TestSplash)
#include "test_splash.moc"
