// Starts a program on the X display and reports how long it took from exec
// to its first top-level window being mapped, and the program's peak
// resident memory at the end.
//
// Usage: kolvane_map_timer [--then COMMAND] PROGRAM [ARGS...]
// Once the window is mapped, COMMAND (if given) runs through sh with
// MAPPED_WINDOW set to the window's id, and the program is left alone for a
// moment; then its peak memory is read and it is ended. Prints
// "<seconds to map> <peak KiB>".
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long peakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// The first window mapped as a child of the root, or 0 if the program
// ended first.
Window awaitMap(Display* display, pid_t pid) {
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return event.xmap.window;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return 0;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        timeval tick{0, 10000};
        select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &tick);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    int first = 1;
    const char* then = nullptr;
    if (argc > 3 && std::strcmp(argv[1], "--then") == 0) {
        then = argv[2];
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--then COMMAND] PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    const Window window = awaitMap(display, pid);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (window == 0) {
        std::fprintf(stderr, "%s ended without mapping a window\n", argv[first]);
        return 1;
    }
    int status = 0;
    if (then != nullptr) {
        setenv("MAPPED_WINDOW", std::to_string(window).c_str(), 1);
        status = std::system(then);
    }
    // Whatever the window still does once shown belongs to its idle state.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long peak = peakKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("%.4f %ld\n", seconds, peak);
    return status == 0 ? 0 : 1;
}
