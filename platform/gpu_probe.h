#pragma once

// Qt's Windows platform plugin asks Direct3D 9 which graphics adapter drives
// which screen before it makes the first top-level window, to place OpenGL
// windows on a machine with several. That starts the graphics driver on the
// main thread (under Wine 150 ms and 70 MB). Every window here is drawn in
// memory: the plugin alone is told there is no Direct3D 9, and places the
// window where it is asked to.
namespace gpu_probe {

// After the application is made and before the first top-level window. True
// when the plugin's question is answered so.
#ifdef _WIN32
bool skipForRasterWindows();
// Whether the plugin has asked since.
bool asked();
#else
inline bool skipForRasterWindows()
{
    return false;
}
#endif

} // namespace gpu_probe
