// The yardstick: a bare Qt Widgets program that opens one 1024x768 window.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(1024, 768);
    window.show();
    return QApplication::exec();
}
