// Start-up of the desktop program against a minimal Qt Widgets window, both
// measured the same way in one run, in alternation: the time from starting
// the process to the moment it is ready for the user, and its peak resident
// memory (VmHWM) at that moment.
//
// Ready is, for Kelunor, its loading window reading "Kelunor Ready" (the
// Start button is enabled just before that title is set), and for the
// minimal window its window with its title; in both cases on a window that
// is shown.
//  --platform x11        the programs run on the X server of DISPLAY as a
//                        user starts them; this watcher listens to the server
//                        for new top-level windows, their mapping and their
//                        titles, so it learns of the title the moment the
//                        program sends it, without polling or sleeping.
//  --platform offscreen  Qt's offscreen platform; a Qt plugin of this
//                        benchmark (plugins/generic/libkelunor_ready.so
//                        beside this program) watches the program's windows
//                        from inside and writes the moment down a pipe.
//
// usage: kelunor_startup [--platform x11|offscreen] [--runs N] [--warmup N]
//                        [--timeout-ms MS] [--peer MINIMAL_WINDOW] PROGRAM
// Prints one line per run and a summary line:
//   platform=P runs=N kelunor_ms=M peer_ms=M time_ratio=R
//   kelunor_peak_mb=M peer_peak_mb=M memory_ratio=R
// (medians; without a peer only Kelunor's figures). Exit status 0 when every
// run was ready, 1 otherwise, 2 for usage.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "peak_memory.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* KelunorTitle = "Kelunor Ready";
constexpr const char* PeerTitle = "Minimal Ready";

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// VmHWM of a process, in megabytes (0 when unreadable).
double PeakMb(pid_t pid) { return static_cast<double>(kelunor::bench::PeakKb(std::to_string(pid))) / 1024.0; }

struct Run {
    bool ready = false;
    double ms = 0, peakMb = 0;
    std::string failure;
    std::set<std::string> titles;
};

// Ends a program the run started and collects it.
void End(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

bool Ended(pid_t& pid) {
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
        pid = 0;
        return true;
    }
    return false;
}

// ---- on an X server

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

    void Follow(Window w) { XSelectInput(d_, w, PropertyChangeMask | StructureNotifyMask); }

    // Whether the window is shown with the title looked for.
    bool Ready(Window w, const std::string& wanted) {
        const std::string t = Title(w);
        if (!t.empty()) titles_.insert(t);
        return t == wanted && mapped_.count(w);
    }

    void Mapped(Window w) { mapped_.insert(w); }
    const std::set<std::string>& Titles() const { return titles_; }
    Atom NetWmName() const { return netWmName_; }

private:
    Display* d_;
    Atom netWmName_, utf8_;
    std::set<std::string> titles_;
    std::set<Window> mapped_;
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

Run OnX(Display* d, char** argv, const std::string& title, double timeoutMs) {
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
        if (Ended(pid)) {
            run.failure = "the program ended before it was ready";
            break;
        }
        if (left <= 0) {
            run.failure = "not ready within the time allowed";
            break;
        }
        if (!WaitForEvent(d, std::min(left, 50.0))) continue;  // wakes to check that the program runs
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
            watcher.Follow(e.xcreatewindow.window);
            run.ready = watcher.Ready(e.xcreatewindow.window, title);
        } else if (e.type == MapNotify) {
            watcher.Mapped(e.xmap.window);
            run.ready = watcher.Ready(e.xmap.window, title);
        } else if (e.type == PropertyNotify &&
                   (e.xproperty.atom == watcher.NetWmName() || e.xproperty.atom == XA_WM_NAME)) {
            run.ready = watcher.Ready(e.xproperty.window, title);
        }
        if (run.ready) {
            run.ms = NowMs() - start;
            run.peakMb = PeakMb(pid);
        }
    }
    run.titles = watcher.Titles();
    End(pid);
    XSelectInput(d, root, NoEventMask);
    XSync(d, True);
    return run;
}

// ---- offscreen, reported by the plugin

Run Offscreen(char** argv, const std::string& title, const std::string& plugins, double timeoutMs) {
    Run run;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        run.failure = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    // The write end is the one descriptor the program inherits.
    const int childFd = fcntl(pipeFds[1], F_DUPFD, 10);
    close(pipeFds[1]);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view v = *e;
        if (!v.starts_with("QT_QPA_PLATFORM=") && !v.starts_with("QT_PLUGIN_PATH=") &&
            !v.starts_with("QT_QPA_GENERIC_PLUGINS=") && !v.starts_with("KELUNOR_READY_"))
            env.emplace_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("QT_QPA_GENERIC_PLUGINS=kelunor_ready");
    env.push_back("QT_PLUGIN_PATH=" + plugins);
    env.push_back("KELUNOR_READY_FD=" + std::to_string(childFd));
    env.push_back("KELUNOR_READY_TITLE=" + title);
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const double start = NowMs();
    const int spawned = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, envp.data());
    close(childFd);
    if (spawned != 0) {
        run.failure = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
        close(pipeFds[0]);
        return run;
    }
    std::string line;
    while (!run.ready && run.failure.empty()) {
        const double left = timeoutMs - (NowMs() - start);
        if (left <= 0) {
            run.failure = "not ready within the time allowed";
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::min(left, 50.0))) <= 0) {
            if (Ended(pid)) run.failure = "the program ended before it was ready";
            continue;
        }
        char buffer[128];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            run.failure = "the program ended before it was ready (is the plugin in " + plugins + "?)";
            break;
        }
        line.append(buffer, static_cast<size_t>(n));
        if (line.find('\n') == std::string::npos) continue;
        long long ns = 0;
        long hwm = 0;
        const char* s = line.c_str();
        const char* e = s + line.size();
        auto r = std::from_chars(s, e, ns);
        if (r.ec == std::errc() && r.ptr < e) r = std::from_chars(r.ptr + 1, e, hwm);
        if (r.ec != std::errc()) {
            run.failure = "cannot read the plugin's line: " + line;
            break;
        }
        run.ready = true;
        run.ms = static_cast<double>(ns) / 1e6 - start;
        run.peakMb = static_cast<double>(hwm) / 1024.0;
    }
    close(pipeFds[0]);
    End(pid);
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: kelunor_startup [--platform x11|offscreen] [--runs N] [--warmup N] [--timeout-ms MS] "
        "[--peer MINIMAL_WINDOW] PROGRAM\n");
    return 2;
}

std::string PluginFolder() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "plugins";
    std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + "plugins";
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20, warmup = 3;
    double timeoutMs = 10000;
    std::string platform = "x11", peer;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; i += 2) {
        if (i + 1 >= argc) return Usage();
        const std::string_view opt = argv[i], value = argv[i + 1];
        double v = 0;
        if (opt == "--platform") {
            platform = value;
            if (platform != "x11" && platform != "offscreen") return Usage();
            continue;
        }
        if (opt == "--peer") {
            peer = value;
            continue;
        }
        if (std::from_chars(value.data(), value.data() + value.size(), v).ec != std::errc()) return Usage();
        if (opt == "--runs")
            runs = static_cast<int>(v);
        else if (opt == "--warmup")
            warmup = static_cast<int>(v);
        else if (opt == "--timeout-ms")
            timeoutMs = v;
        else
            return Usage();
    }
    if (i + 1 != argc || runs < 1) return Usage();

    Display* d = nullptr;
    if (platform == "x11" && !(d = XOpenDisplay(nullptr))) {
        std::fprintf(stderr, "kelunor_startup: cannot open the display (is DISPLAY set?)\n");
        return 2;
    }
    const std::string plugins = PluginFolder();
    char peerTitle[] = "Minimal Ready";
    char* kelunorArgv[] = {argv[i], nullptr};
    char* peerArgv[] = {peer.data(), peerTitle, nullptr};

    std::vector<double> times[2], peaks[2];
    for (int r = -warmup; r < runs; ++r) {
        // In alternation, so that both meet the same state of the machine.
        for (int which = 0; which < (peer.empty() ? 1 : 2); ++which) {
            char** args = which == 0 ? kelunorArgv : peerArgv;
            const std::string title = which == 0 ? KelunorTitle : PeerTitle;
            const Run run = d ? OnX(d, args, title, timeoutMs) : Offscreen(args, title, plugins, timeoutMs);
            if (!run.ready) {
                std::fprintf(stderr, "kelunor_startup: %s: %s", args[0], run.failure.c_str());
                if (!run.titles.empty()) {
                    std::fprintf(stderr, "; window titles seen:");
                    for (const std::string& t : run.titles) std::fprintf(stderr, " \"%s\"", t.c_str());
                }
                std::fprintf(stderr, "\n");
                if (d) XCloseDisplay(d);
                return 1;
            }
            if (r < 0) continue;
            times[which].push_back(run.ms);
            peaks[which].push_back(run.peakMb);
        }
        if (r >= 0 && peer.empty())
            std::printf("run %d: Kelunor %.1f ms, %.1f MB\n", r + 1, times[0].back(), peaks[0].back());
        else if (r >= 0)
            std::printf("run %d: Kelunor %.1f ms, %.1f MB; minimal window %.1f ms, %.1f MB\n", r + 1,
                        times[0].back(), peaks[0].back(), times[1].back(), peaks[1].back());
    }
    if (d) XCloseDisplay(d);
    const double km = Median(times[0]), pm = Median(times[1]);
    const double kp = Median(peaks[0]), pp = Median(peaks[1]);
    if (peer.empty()) {
        std::printf("platform=%s runs=%d kelunor_ms=%.1f kelunor_peak_mb=%.1f\n", platform.c_str(), runs, km,
                    kp);
        return 0;
    }
    std::printf(
        "platform=%s runs=%d kelunor_ms=%.1f peer_ms=%.1f time_ratio=%.2f kelunor_peak_mb=%.1f "
        "peer_peak_mb=%.1f "
        "memory_ratio=%.2f\n",
        platform.c_str(), runs, km, pm, pm > 0 ? km / pm : 0, kp, pp, pp > 0 ? kp / pp : 0);
    return 0;
}
