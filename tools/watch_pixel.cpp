// Watches one pixel of the X screen: watch_pixel x y milliseconds
// Prints its colour as "red green blue", one line per look, about every 20 ms.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    QScreen *screen = QGuiApplication::primaryScreen();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < std::atoi(argv[3])) {
        const QColor color = screen->grabWindow(0, x, y, 1, 1).toImage().pixelColor(0, 0);
        std::printf("%d %d %d\n", color.red(), color.green(), color.blue());
        QThread::msleep(20);
    }
    return 0;
}
