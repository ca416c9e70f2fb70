// Saves a screenshot of the whole X screen: grab_screen out.png [x y [w h]]
// With a point, also prints that pixel's colour as "red green blue"; with a
// rectangle, how many colours it holds (1: plain, more: something drawn).
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 4 && argc != 6)
        return 2;
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (argc == 6) {
        QSet<QRgb> colors;
        const int left = atoi(argv[2]), top = atoi(argv[3]);
        for (int y = top; y < top + atoi(argv[5]); ++y)
            for (int x = left; x < left + atoi(argv[4]); ++x)
                colors.insert(shot.pixel(x, y));
        std::printf("%lld\n", static_cast<long long>(colors.size()));
    } else if (argc == 4) {
        const QColor color = shot.pixelColor(atoi(argv[2]), atoi(argv[3]));
        std::printf("%d %d %d\n", color.red(), color.green(), color.blue());
    }
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
