#pragma once

#include "platform/program_folder.h"

#include <QElapsedTimer>

class QWidget;

// What the executable hands the game, a library of the program folder that
// it loads behind the splash on Linux (first on Windows): up to the splash
// the program needs Qt Widgets alone, not the network modules the game links.
namespace launch {

struct Start
{
    program_folder::DataFolder data;
    // On screen already, when nothing was to be told or asked first; the game's from here on.
    QWidget *splashWindow = nullptr;
    QElapsedTimer splashWindowMade;
};

// The game's entry point: runs the application to its end, its exit code.
using Run = int (*)(Start &start);
inline constexpr char RunName[] = "kestrelRun";

} // namespace launch
