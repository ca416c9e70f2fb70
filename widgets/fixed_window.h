#pragma once

#include <QSize>

class QScreen;
class QWidget;

// What every window of the program shares: a fixed size, the crossed-arrows
// icon, and a place in the middle of the screen (its own screen unless one is
// given). Without a window manager nothing else would centre it.
void setUpFixedWindow(QWidget &window, QSize size, const QScreen *screen = nullptr);

// The two halves of it: the size and place, and the icon. The first picture
// a program reads costs it the look-up of the picture formats, which the
// splash leaves until it is on screen.
void placeFixedWindow(QWidget &window, QSize size, const QScreen *screen = nullptr);
void giveWindowIcon(QWidget &window);
