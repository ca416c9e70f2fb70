#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

// How big the game is shown: the one place that decides the factor, from the
// command line, the saved setting and the screen's size. A factor is kept
// only when the game fits the screen at it; anything else is the design size.
namespace display_scale {

inline constexpr QSize GameSize{1024, 768};
inline constexpr char SettingKey[] = "display/scale";
inline constexpr qreal MaxFactor = 8;

struct Options
{
    bool fullScreen = false;      // --fullscreen
    QVariant scale;               // --scale F as given, null when not given
    QString error;                // a one-line message for a bad option
};

Options parseArguments(const QStringList &arguments);

// A factor from 1 to MaxFactor, from a number or its text; 0 when it is none.
qreal validFactor(const QVariant &value);

// The largest factor at which design fits in available; below 1 when it does not fit at all.
qreal fittingFactor(QSize available, QSize design = GameSize);

// The factor to show a window at: the wanted one if valid, no more than fits, and 1 when the design does not fit.
qreal windowFactor(const QVariant &wanted, QSize available, QSize design = GameSize);

struct Choice
{
    qreal windowFactor = 1;
    bool fullScreen = false;
};

struct Shown
{
    qreal factor = 1;
    bool fullScreen = false;
};

// How a choice is shown on a screen of that size: full screen only where the
// whole game fits, else the window at its factor.
Shown shownAt(Choice choice, QSize screen);

// What to start with. A factor given on the command line wins over the saved
// one; a bad option means the design size, in a window.
Choice choose(const Options &options, const QVariant &saved, QSize available);

} // namespace display_scale
