// A taskbar stand-in: a frameless window across the bottom of the screen that
// reserves its height (_NET_WM_STRUT_PARTIAL), so that a window manager's
// work area leaves it out. Runs until killed: taskbar [height, default 40]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

int main(int argc, char *argv[])
{
    const int height = argc > 1 ? std::atoi(argv[1]) : 40;
    Display *display = XOpenDisplay(nullptr);
    if (!display || height <= 0)
        return 2;
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int bottom = DisplayHeight(display, screen);
    const Window panel = XCreateSimpleWindow(display, RootWindow(display, screen), 0, bottom - height, width, height, 0,
                                             0, 0x2b3a55);
    // No frame, and placed where asked: a dock type would go into the window manager's own dock.
    const long noDecorations[5] = {2, 0, 0, 0, 0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, panel, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(noDecorations), 5);
    XSizeHints place{};
    place.flags = USPosition | PPosition;
    place.x = 0;
    place.y = bottom - height;
    XSetWMNormalHints(display, panel, &place);
    // left, right, top, bottom, then the start and end of each edge's strip
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(strut), 12);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(strut), 4);
    XStoreName(display, panel, "taskbar");
    XMapWindow(display, panel);
    XFlush(display);
    XEvent event;
    for (;;)
        XNextEvent(display, &event);
}
