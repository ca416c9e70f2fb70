// Starts a program and reports, in milliseconds from the start of the process,
// when its first window of each given size is mapped, and its peak RSS after
// the last of them has been mapped and it has run a further second.
// Usage: launch_timer WIDTH HEIGHT [WIDTH HEIGHT ...] -- program [args...]
//        launch_timer WIDTH HEIGHT program [args...]
// Prints one time per size, in the order given, then the peak RSS in KiB.
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

int main(int argc, char *argv[])
{
    // Sizes up to "--", or without it one size before the program.
    int separator = 1;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0)
        ++separator;
    const int sizesEnd = separator < argc ? separator : 3;
    const int first = separator < argc ? separator + 1 : 3;
    std::vector<std::pair<int, int>> sizes;
    for (int i = 1; i + 1 < sizesEnd; i += 2)
        sizes.emplace_back(std::atoi(argv[i]), std::atoi(argv[i + 1]));
    if (sizes.empty() || first >= argc)
        return 2;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }

    std::map<Window, std::size_t> candidates; // windows created at a wanted size
    std::vector<double> mappedMs(sizes.size(), -1);
    std::size_t mapped = 0;
    while (mapped < sizes.size()) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                if (mappedMs[i] < 0 && event.xcreatewindow.width == sizes[i].first
                    && event.xcreatewindow.height == sizes[i].second)
                    candidates.emplace(event.xcreatewindow.window, i);
            }
        } else if (event.type == MapNotify) {
            const auto found = candidates.find(event.xmap.window);
            if (found != candidates.end() && mappedMs[found->second] < 0) {
                mappedMs[found->second] =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                ++mapped;
            }
        }
    }

    sleep(1);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    for (const double ms : mappedMs)
        std::printf("%.1f ", ms);
    std::printf("%ld\n", usage.ru_maxrss); // KiB
    return 0;
}
