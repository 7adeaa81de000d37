// Start-up of the desktop program, measured from outside as a user sees it:
// the time from starting the process to the moment the loading window's
// title reads "Kelunor Ready" on the X server, and the program's resident
// memory after start-up.
//
// The program is started as it is installed, with no option of its own.
// This watcher listens to the X server for new top-level windows and for
// changes of their titles, so it learns of the title the moment the program
// sends it, without polling or sleeping. Memory is read from /proc once the
// title is there and again after a quiet moment, when start-up is over.
//
// usage: kelunor_startup [--runs N] [--warmup N] [--settle-ms MS]
//                        [--timeout-ms MS] PROGRAM [ARGUMENTS...]
// Prints one line per run and a summary line:
//   startup_ms=<median> rss_mb=<largest after start-up> peak_rss_mb=<largest peak>
// Exit status 0 when every run reached the title, 1 otherwise, 2 for usage.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* ReadyTitle = "Kelunor Ready";

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// VmRSS and VmHWM of a process, in megabytes (0 when unreadable).
void ReadMemory(pid_t pid, double& rssMb, double& peakMb) {
    rssMb = peakMb = 0;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        double* out = line.starts_with("VmRSS:") ? &rssMb : line.starts_with("VmHWM:") ? &peakMb : nullptr;
        if (!out) continue;
        const char* p = line.c_str() + 6;
        while (*p == ' ' || *p == '\t') ++p;
        long kb = 0;
        std::from_chars(p, line.c_str() + line.size(), kb);
        *out = static_cast<double>(kb) / 1024.0;
    }
}

class Watcher {
public:
    explicit Watcher(Display* d) : d_(d) {
        netWmName_ = XInternAtom(d_, "_NET_WM_NAME", False);
        utf8_ = XInternAtom(d_, "UTF8_STRING", False);
    }

    // The title of a window as the program set it (the UTF-8 one first).
    std::string Title(Window w) {
        std::string title;
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d_, w, netWmName_, 0, 1024, False, utf8_, &type, &format, &n, &after, &data) ==
                Success &&
            data) {
            title.assign(reinterpret_cast<char*>(data), n);
            XFree(data);
            if (!title.empty()) return title;
        }
        char* name = nullptr;
        if (XFetchName(d_, w, &name) && name) {
            title = name;
            XFree(name);
        }
        return title;
    }

    // Starts following a new top-level window; true when it already bears
    // the title.
    bool Follow(Window w) {
        XSelectInput(d_, w, PropertyChangeMask);
        return Seen(w);
    }

    bool Seen(Window w) {
        const std::string t = Title(w);
        if (!t.empty()) titles_.insert(t);
        return t == ReadyTitle;
    }

    const std::set<std::string>& Titles() const { return titles_; }
    Atom NetWmName() const { return netWmName_; }

private:
    Display* d_;
    Atom netWmName_, utf8_;
    std::set<std::string> titles_;
};

struct Run {
    bool ready = false;
    double ms = 0, rssMb = 0, peakMb = 0;
    std::string failure;
    std::set<std::string> titles;
};

// Waits for an event on the display for at most `ms`; false on timeout.
bool WaitForEvent(Display* d, double ms) {
    if (XPending(d)) return true;
    const int fd = ConnectionNumber(d);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval tv{};
    tv.tv_sec = static_cast<long>(ms / 1000);
    tv.tv_usec = static_cast<long>((ms - static_cast<double>(tv.tv_sec) * 1000) * 1000);
    const int r = select(fd + 1, &set, nullptr, nullptr, &tv);
    return r > 0 && XPending(d);
}

Run Once(Display* d, char** argv, double timeoutMs, double settleMs) {
    Run run;
    Watcher watcher(d);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, True);  // drop what happened before this run

    pid_t pid = 0;
    const double start = NowMs();
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
        run.failure = std::string("cannot start ") + argv[0] + ": " + std::strerror(errno);
        return run;
    }
    while (!run.ready) {
        const double left = timeoutMs - (NowMs() - start);
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            run.failure = "the program ended before its loading window read \"Kelunor Ready\"";
            pid = 0;
            break;
        }
        if (left <= 0) {
            run.failure = "no \"Kelunor Ready\" within the time allowed";
            break;
        }
        if (!WaitForEvent(d, std::min(left, 50.0))) continue;  // wakes to check that the program runs
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
            run.ready = watcher.Follow(e.xcreatewindow.window);
        } else if (e.type == PropertyNotify &&
                   (e.xproperty.atom == watcher.NetWmName() || e.xproperty.atom == XA_WM_NAME)) {
            run.ready = watcher.Seen(e.xproperty.window);
        }
        if (run.ready) run.ms = NowMs() - start;
    }
    if (run.ready) {
        // After start-up: once the program has had a quiet moment to finish
        // what follows the load (showing the calculator window).
        double rss = 0, peak = 0;
        ReadMemory(pid, rss, peak);
        const double until = NowMs() + settleMs;
        while (NowMs() < until) {
            if (WaitForEvent(d, until - NowMs())) {
                XEvent e;
                XNextEvent(d, &e);
            }
        }
        double rss2 = 0, peak2 = 0;
        ReadMemory(pid, rss2, peak2);
        run.rssMb = std::max(rss, rss2);
        run.peakMb = std::max(peak, peak2);
    }
    run.titles = watcher.Titles();
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    XSelectInput(d, root, NoEventMask);
    XSync(d, True);
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kelunor_startup [--runs N] [--warmup N] [--settle-ms MS] [--timeout-ms MS] PROGRAM "
                 "[ARGUMENTS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 10, warmup = 2;
    double settleMs = 500, timeoutMs = 10000;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; i += 2) {
        if (i + 1 >= argc) return Usage();
        const std::string_view opt = argv[i], value = argv[i + 1];
        double v = 0;
        if (std::from_chars(value.data(), value.data() + value.size(), v).ec != std::errc()) return Usage();
        if (opt == "--runs")
            runs = static_cast<int>(v);
        else if (opt == "--warmup")
            warmup = static_cast<int>(v);
        else if (opt == "--settle-ms")
            settleMs = v;
        else if (opt == "--timeout-ms")
            timeoutMs = v;
        else
            return Usage();
    }
    if (i >= argc || runs < 1) return Usage();
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "kelunor_startup: cannot open the display (is DISPLAY set?)\n");
        return 2;
    }
    std::vector<double> times;
    double rss = 0, peak = 0;
    for (int r = -warmup; r < runs; ++r) {
        const Run run = Once(d, argv + i, timeoutMs, settleMs);
        if (!run.ready) {
            std::fprintf(stderr, "kelunor_startup: %s; window titles seen:", run.failure.c_str());
            for (const std::string& t : run.titles) std::fprintf(stderr, " \"%s\"", t.c_str());
            std::fprintf(stderr, "\n");
            XCloseDisplay(d);
            return 1;
        }
        if (r < 0) continue;
        std::printf("run %d: %.1f ms to \"%s\", %.1f MB resident (peak %.1f MB)\n", r + 1, run.ms, ReadyTitle,
                    run.rssMb, run.peakMb);
        times.push_back(run.ms);
        rss = std::max(rss, run.rssMb);
        peak = std::max(peak, run.peakMb);
    }
    XCloseDisplay(d);
    std::printf("startup_ms=%.1f rss_mb=%.1f peak_rss_mb=%.1f\n", Median(times), rss, peak);
    return 0;
}
