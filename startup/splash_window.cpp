#include "splash_window.h"

#include "widgets/fixed_window.h"

#include <QWidget>

QWidget *splash_window::make()
{
    auto *window = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    placeFixedWindow(*window, Size);
    return window;
}
