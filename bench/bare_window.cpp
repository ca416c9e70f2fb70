// The yardstick: a bare Qt Widgets program that opens one 1024x768 window.
#include <QApplication>
#include <QWidget>
#ifdef BARE_WITHOUT_GPU_PROBE
#include "platform/gpu_probe.h"
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
#ifdef BARE_WITHOUT_GPU_PROBE
    gpu_probe::skipForRasterWindows(); // as the game makes its windows
#endif
    QWidget window;
    window.setFixedSize(1024, 768);
    window.show();
    return QApplication::exec();
}
