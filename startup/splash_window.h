#pragma once

#include <QSize>

class QWidget;

// The splash's window: no title bar, the title picture's size inside a
// 1-pixel frame, in the middle of the screen. The executable shows it before
// the game is loaded; FrmLogo fills it. Deleted once closed.
namespace splash_window {

inline constexpr int Frame = 1;
inline constexpr QSize Size(640 + 2 * Frame, 481 + 2 * Frame);

QWidget *make();

} // namespace splash_window
