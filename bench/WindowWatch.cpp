// Starts a program on the X display and reports what a player waits for and
// what the program holds: the time from starting it until its window is
// mapped, and its resident memory (VmRSS now, VmHWM at its peak) a settling
// time later. Then it asks the program to end (SIGTERM, SIGKILL after 5 s).
//
//     window_watch SETTLE_MS PROGRAM [ARGUMENTS...]
//
// prints one line: "map_ms=... rss_kb=... hwm_kb=...". The display must show
// no other window being mapped meanwhile (a private Xvfb).
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A "Name:   1234 kB" line of /proc/<pid>/status, in kB; -1 when absent.
long statusField(pid_t pid, const char* name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(name) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    const Clock::time_point asked = Clock::now();
    while (!exited(pid)) {
        if (millisecondsSince(asked) > 5000) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const int settle = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }

    double mapped = -1;
    while (mapped < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) {
                mapped = millisecondsSince(start);
                break;
            }
        }
        if (mapped >= 0)
            break;
        if (exited(pid)) {
            std::fprintf(stderr, "%s ended before mapping a window\n", argv[2]);
            return 1;
        }
        if (millisecondsSince(start) > 60000) {
            std::fprintf(stderr, "%s mapped no window within 60 s\n", argv[2]);
            stop(pid);
            return 1;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        timeval wait = {0, 20000};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(settle));
    const long rss = statusField(pid, "VmRSS");
    const long hwm = statusField(pid, "VmHWM");
    stop(pid);
    XCloseDisplay(display);
    if (rss < 0 || hwm < 0) {
        std::fprintf(stderr, "%s ended before its memory could be read\n", argv[2]);
        return 1;
    }
    std::printf("map_ms=%.1f rss_kb=%ld hwm_kb=%ld\n", mapped, rss, hwm);
    return 0;
}
