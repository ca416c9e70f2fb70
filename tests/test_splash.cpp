#include "game/frm_main.h"
#include "startup/frm_logo.h"
#include "verses/app_state.h"
#include "write_only_file.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

class TestSplash : public QObject
{
    Q_OBJECT

    // Shows the splash until it has loaded, then ends it before its tick
    // opens a game window (one opened all the same goes with it).
    static void showAndLoad(FrmLogo &splash, const AppState &app)
    {
        splash.show();
        QTRY_VERIFY(!app.App_Dir.isEmpty());
        splash.hide();
        delete splash.gameWindow();
    }

private slots:
    // No title bar: the title picture inside a 1-pixel frame, the client area's
    // bottom row in the window's own colour.
    void theSplashIsThePictureInAThinFrame()
    {
        AppState app;
        FrmLogo splash(app);
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.size(), QSize(642, 483));
        const QImage shot = splash.grab().toImage();
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath("../tests/splash.png"));
        const QColor frame = shot.pixelColor(0, 0);
        QCOMPARE(shot.pixelColor(641, 482), frame);
        QVERIFY(shot.pixelColor(1, 1) != frame);
        QCOMPARE(shot.pixelColor(320, 481), splash.palette().color(QPalette::Window));
        QVERIFY(shot.pixelColor(320, 480) != splash.palette().color(QPalette::Window));
    }

    // Loading reads the selection file and fixes the program folder, once
    // the splash is on screen: nothing before it waits for the disk.
    void loadingFixesTheFolderAndReadsTheVerses()
    {
        AppState app;
        app.selectionFilePath = QFINDTESTDATA("../assets/data/Kestrel.QVD");
        FrmLogo splash(app);
        QVERIFY(app.App_Dir.isEmpty());
        QCOMPARE(app.Verse_Table.cell(0, 0), QString());
        showAndLoad(splash, app);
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
        {
            FrmLogo splash(app);
            showAndLoad(splash, app);
            QVERIFY(app.selectionFileReadable);
        }
        WriteOnlyFile file(app.selectionFilePath, "a;b;c;d;\r\n");
        if (!file.isUnreadable())
            QSKIP("this user reads files of mode 0200");
        app.App_Dir.clear();
        FrmLogo splash(app);
        showAndLoad(splash, app);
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
        FrmLogo splash(app);
        splash.show();
        QTRY_VERIFY(splash.gameWindow() && splash.gameWindow()->isVisible());
        QMessageBox *message = splash.gameWindow()->findChild<QMessageBox *>();
        QVERIFY(message);
        QTRY_VERIFY(message->isVisible());
        QVERIFY2(message->text().contains(QStringLiteral("구절 기록 1개를 빼고")), qPrintable(message->text()));
        QVERIFY(message->text().contains(QDir::toNativeSeparators(app.recordFilePath + ".damaged-")));
        QCOMPARE(app.recordFilePath, dir.filePath(QStringLiteral("Kestrel.records")));
        delete splash.gameWindow();
    }

    // The first tick shows exactly one game window and closes the splash.
    void theFirstTickOpensTheGameWindowOnce()
    {
        AppState app;
        FrmLogo splash(app);
        splash.show();
        QTRY_VERIFY(splash.gameWindow() && splash.gameWindow()->isVisible());
        QTRY_VERIFY(!splash.isVisible());
        QTest::qWait(300);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](const QWidget *w) { return w->inherits("FrmMain") && w->isVisible(); }),
                 1);
        delete splash.gameWindow();
    }
};

QTEST_MAIN(TestSplash)
#include "test_splash.moc"
