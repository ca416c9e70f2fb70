// The yardstick for a Korean window: a bare Qt Widgets program whose one
// 1024x768 window draws a line of Hangul in the game's two faces (the
// interface face and its ExtraBold), at a small and a large size. The faces
// come as the game takes them: the system's when installed, else the files
// beside the program. With --fullscreen it fills the screen.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class HangulWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QString line = QStringLiteral("태초에 하나님이 천지를 창조하시니라 하나님이 세상을 이처럼 사랑하사");
        int y = 40;
        for (const QFont::Weight weight : {QFont::Normal, QFont::ExtraBold}) {
            for (const int points : {11, 40}) {
                QFont font(QStringLiteral("NanumGothic"));
                font.setWeight(weight);
                font.setPointSize(points);
                painter.setFont(font);
                painter.drawText(10, y, line);
                y += 2 * points + 20;
            }
        }
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (!QFontDatabase::hasFamily(QStringLiteral("NanumGothic"))) {
        const QDir folder(QCoreApplication::applicationDirPath());
        for (const char *file : {"NanumGothic.ttf", "NanumGothicExtraBold.ttf"})
            QFontDatabase::addApplicationFont(folder.filePath(QLatin1String(file)));
    }
    HangulWindow window;
    if (QCoreApplication::arguments().contains(QStringLiteral("--fullscreen"))) {
        window.setGeometry(QGuiApplication::primaryScreen()->geometry()); // made at the screen's size
        window.showFullScreen();
    } else {
        window.setFixedSize(1024, 768);
        window.show();
    }
    return QApplication::exec();
}
