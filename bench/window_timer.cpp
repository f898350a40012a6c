// Starts a program on the X display and reports how long it took from exec
// to its first top-level window being mapped, and to the first time that
// window's pixels were drawn, and the program's peak resident memory at the
// end. The drawing is taken from the X server's damage reports: a window is
// mapped before anything is drawn in it.
//
// Usage: kolvane_window_timer [--then COMMAND] PROGRAM [ARGS...]
// Once the window is drawn, COMMAND (if given) runs through sh with
// MAPPED_WINDOW set to the window's id, and the program is left alone for a
// moment; then its peak memory is read and it is ended. Prints
// "<seconds to map> <seconds to first paint> <peak KiB>".
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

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

using Clock = std::chrono::steady_clock;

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

struct Shown {
    Window window = 0;
    Clock::time_point mapped, painted;
};

bool overlaps(const XRectangle& area, const XWindowAttributes& window) {
    return area.x < window.x + window.width && window.x < area.x + area.width &&
           area.y < window.y + window.height && window.y < area.y + area.height;
}

// Waits for the program's first window to be mapped, then for something to
// be drawn where it stands. The damage is the root's: it covers every
// window, so none can be drawn before it is watched.
class Watch {
public:
    Watch(Display* display, int damageEvent) : display_(display), damageEvent_(damageEvent) {
        const Window root = DefaultRootWindow(display);
        XSelectInput(display, root, SubstructureNotifyMask);
        XDamageCreate(display, root, XDamageReportRawRectangles);
        XSync(display, False);
    }

    // The window shown, or none if the program ended first.
    Shown await(pid_t pid) {
        Shown shown;
        while (shown.painted == Clock::time_point{}) {
            if (!handlePending(shown) && waitpid(pid, nullptr, WNOHANG) == pid) {
                return {};
            }
        }
        return shown;
    }

private:
    // Whether events are still to come: false when the program may be gone.
    bool handlePending(Shown& shown) {
        if (XPending(display_) == 0) {
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(display_), &fds);
            timeval tick{0, 10000};
            return select(ConnectionNumber(display_) + 1, &fds, nullptr, nullptr, &tick) > 0;
        }
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect && shown.window == 0) {
            shown.mapped = Clock::now();
            shown.window = event.xmap.window;
            XGetWindowAttributes(display_, shown.window, &place_);
        } else if (event.type == damageEvent_ && shown.window != 0) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (overlaps(damage.area, place_)) {
                shown.painted = Clock::now();
            }
        }
        return true;
    }

    Display* display_;
    int damageEvent_;
    XWindowAttributes place_{};
};

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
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
    int damageEvent = 0, damageError = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "no X display with the damage extension\n");
        return 2;
    }
    Watch watch(display, damageEvent + XDamageNotify);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    const Shown shown = watch.await(pid);
    if (shown.window == 0) {
        std::fprintf(stderr, "%s ended without drawing a window\n", argv[first]);
        return 1;
    }
    int status = 0;
    if (then != nullptr) {
        setenv("MAPPED_WINDOW", std::to_string(shown.window).c_str(), 1);
        status = std::system(then);
    }
    // Whatever the window still does once shown belongs to its idle state.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long peak = peakKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("%.4f %.4f %ld\n", secondsBetween(start, shown.mapped),
                secondsBetween(start, shown.painted), peak);
    return status == 0 ? 0 : 1;
}
