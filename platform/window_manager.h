#pragma once

// Whether a window manager draws frames around this program's windows: a
// window then needs room for its title bar as well.
namespace window_manager {

// On X11, whether a window manager runs (it names itself on the root window);
// elsewhere whether the platform puts windows in frames at all (the offscreen
// one does not).
bool drawsFrames();

} // namespace window_manager
