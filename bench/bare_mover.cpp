// The yardstick for a running game: a bare Qt window that moves one label
// every 50 ms. bare_mover S prints the CPU seconds used in S seconds.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

static double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? atoi(argv[1]) : 30;
    QWidget window;
    window.setFixedSize(1024, 768);
    QLabel label(QStringLiteral("하나님이"), &window);
    window.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int x = 0;
    QObject::connect(&timer, &QTimer::timeout, &label, [&] { label.move((x += 15) % 500, 168); });
    timer.start(50);
    const double before = cpuSeconds();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    QApplication::exec();
    std::printf("bare mover for %d s: %.3f CPU seconds\n", seconds, cpuSeconds() - before);
    return 0;
}
