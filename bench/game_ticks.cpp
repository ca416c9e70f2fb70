// The game window at work, driven by its own timers' events:
//   game_ticks ticks [L] - median cost of one target + arrow tick with the
//                      redraw, at level L (1, 2 or 3; 1 when not given)
//   game_ticks games  - peak RSS after 100 and after 1,000 whole games
//   game_ticks run S  - a real game for S seconds; prints the CPU seconds used
//   game_ticks idle S - the window without a game for S seconds; CPU seconds
// Run under X (bench/game_cpu.sh starts a private Xvfb).
#include "game/frm_main.h"
#include "verses/app_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long peakRssKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Delivers one tick of a running timer at once, as its expiry would.
void tick(FrmMain &window, const char *name)
{
    auto *timer = window.findChild<QTimer *>(QLatin1String(name));
    if (timer && timer->isActive()) {
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }
}

void startGame(FrmMain &window)
{
    QTest::mouseClick(window.findChild<QWidget *>("GBox_0"), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QWidget *>("Command1"), Qt::LeftButton);
}

void shootIfReady(FrmMain &window)
{
    if (window.rules().shootButtonReachable()) {
        QTest::keyPress(&window, Qt::Key_Space);
        QTest::keyRelease(&window, Qt::Key_Space);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("ticks");
    const int seconds = argc > 2 ? atoi(argv[2]) : 30;
    const int level = mode == "ticks" && argc > 2 ? std::clamp(atoi(argv[2]), 1, 3) : 1;
    // The level key is remembered: in settings of the run's own.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());

    AppState app;
    app.Verse_Table.setCell(0, 0, QStringLiteral("하나님이 세상을 이처럼 사랑하사 독생자를 주셨으니"));
    app.Verse_Table.setCell(0, 1, QStringLiteral("요한복음"));
    app.Verse_Table.setCell(0, 2, QStringLiteral("3"));
    app.Verse_Table.setCell(0, 3, QStringLiteral("16"));
    FrmMain window(app);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    if (mode == "ticks") {
        for (int l = 1; l < level; ++l)
            QTest::keyClick(&window, Qt::Key_L);
        startGame(window);
        std::vector<double> costs;
        QElapsedTimer clock;
        for (int i = 0; i < 2000; ++i) {
            shootIfReady(window);
            clock.start();
            tick(window, "Timer2");
            tick(window, "Timer3");
            QCoreApplication::processEvents(); // the redraw
            costs.push_back(clock.nsecsElapsed() / 1e6);
            if (window.rules().Game_State != "ing")
                startGame(window);
        }
        std::nth_element(costs.begin(), costs.begin() + costs.size() / 2, costs.end());
        std::printf("one tick with redraw at level %d: median %.3f ms over %zu\n", int(window.rules().level), costs[costs.size() / 2],
                    costs.size());
    } else if (mode == "games") {
        for (int game = 1; game <= 1000; ++game) {
            startGame(window);
            for (int second = 0; window.rules().Game_State == "ing"; ++second) {
                for (int t = 0; t < 20; ++t) {
                    shootIfReady(window);
                    tick(window, "Timer2");
                    tick(window, "Timer3");
                }
                tick(window, "Timer1");
                QCoreApplication::processEvents();
            }
            if (game == 100 || game == 1000)
                std::printf("peak RSS after %d games: %.1f MiB\n", game, peakRssKib() / 1024.0);
        }
    } else {
        if (mode == "run") {
            startGame(window);
            QTimer shooter;
            QObject::connect(&shooter, &QTimer::timeout, &window, [&] {
                if (window.rules().Game_State != "ing")
                    startGame(window);
                shootIfReady(window);
            });
            shooter.start(700);
        }
        const double before = cpuSeconds();
        QTimer::singleShot(seconds * 1000, &application, &QApplication::quit);
        QApplication::exec();
        std::printf("%s for %d s: %.3f CPU seconds\n", qPrintable(mode), seconds, cpuSeconds() - before);
    }
    return 0;
}
