// Saves a screenshot of the whole X screen: grab_screen out.png [x y]
// With a point, also prints that pixel's colour as "red green blue".
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 4)
        return 2;
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (argc == 4) {
        const QColor color = shot.pixelColor(atoi(argv[2]), atoi(argv[3]));
        std::printf("%d %d %d\n", color.red(), color.green(), color.blue());
    }
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
