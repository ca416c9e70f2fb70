// Watches a row of the X screen for something on the field:
// watch_row x y width milliseconds
// Prints, about every 20 ms, the first and last screen x in the row whose
// colour is not the field's green (1, 204, 0), or "-" when all of it is.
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
    if (argc != 5)
        return 2;
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), width = std::atoi(argv[3]);
    const QColor grass(1, 204, 0);
    QScreen *screen = QGuiApplication::primaryScreen();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < std::atoi(argv[4])) {
        const QImage row = screen->grabWindow(0, x, y, width, 1).toImage();
        int first = -1, last = -1;
        for (int i = 0; i < row.width(); ++i)
            if (row.pixelColor(i, 0) != grass) {
                if (first < 0)
                    first = i;
                last = i;
            }
        if (first < 0)
            std::printf("-\n");
        else
            std::printf("%d %d\n", x + first, x + last);
        std::fflush(stdout);
        QThread::msleep(20);
    }
    return 0;
}
