#pragma once

#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

// How big the game is shown: the one place that decides the factor, from the
// command line, the saved setting and the screen the game is on. A window
// takes the largest factor not above the wanted one at which it fits the
// screen's work area, frame and all; full screen takes the largest that fits
// the whole screen.
namespace display_scale {

inline constexpr QSize GameSize{1024, 768};
inline constexpr char SettingKey[] = "display/scale";
inline constexpr qreal MinFactor = 0.5;
inline constexpr qreal MaxFactor = 8;
// A window manager's frame before the real one is known: a title bar and
// borders as large as Windows draws them at 150 %, so that the frame fits.
inline constexpr QMargins AssumedFrame{8, 40, 8, 8};

struct Options
{
    bool fullScreen = false;      // --fullscreen
    QVariant scale;               // --scale F as given, null when not given
    bool help = false;            // --help, -h
    QString file;                 // a verse set to open: the first argument that is no option
    QString error;                // a one-line message for a bad option
    bool unreadable = false;      // an option this program does not know: nothing starts
};

Options parseArguments(const QStringList &arguments);

// What --help prints.
QString helpText();

// A factor from MinFactor to MaxFactor, from a number or its text; 0 when it is none.
qreal validFactor(const QVariant &value);

// The largest factor at which design fits in available; 0 when either is empty.
qreal fittingFactor(QSize available, QSize design = GameSize);

// The factor to show a window at: the wanted one if valid (else 1), no more
// than lets the window and its frame fit in available, and at least MinFactor.
// Below 1 it is cut to a thousandth, so that the window's whole pixels fit.
qreal windowFactor(const QVariant &wanted, QSize available, QMargins frame = AssumedFrame, QSize design = GameSize);

struct Choice
{
    qreal wanted = 1; // the window's factor when the screen has room for it
    bool fullScreen = false;
};

struct Shown
{
    qreal factor = 1;
    bool fullScreen = false;

    bool operator==(const Shown &) const = default;
};

// The screen the game is on: its whole size and its work area, without the taskbar.
struct Screen
{
    QSize size;
    QSize available;
};

// How a choice is shown on a screen: full screen at the largest factor the
// screen holds, letterboxed, or the window at the largest factor that fits.
Shown shownAt(Choice choice, Screen screen, QMargins frame = AssumedFrame);

// What to start with. A factor given on the command line wins over the saved
// one; a bad option means the design size, in a window.
Choice choose(const Options &options, const QVariant &saved);

} // namespace display_scale
