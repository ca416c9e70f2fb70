// Starts a program and reports, in milliseconds from the start of the process,
// when its first window of the given size is mapped, and its peak RSS after it
// has run a further second.
// Usage: launch_timer WIDTH HEIGHT program [args...]
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 4)
        return 2;
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }

    std::set<Window> candidates; // windows created at the wanted size
    double mappedMs = -1;
    while (mappedMs < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.width == width && event.xcreatewindow.height == height)
            candidates.insert(event.xcreatewindow.window);
        else if (event.type == MapNotify && candidates.count(event.xmap.window))
            mappedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    sleep(1);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("%.1f %ld\n", mappedMs, usage.ru_maxrss); // ms, KiB
    return 0;
}
