#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

class QRect;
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

// The frame a window is expected to get before it has one: none where no
// window manager draws frames.
QMargins expectedFrame();
// Where a window of that size stands in the middle of area, or as near as
// leaves room for its frame; the point to move() it to.
QPoint centredIn(const QRect &area, QSize size, const QWidget *window);
