// The X server going away under a running game: Xlib ends the program with
// exit(), and the program must end by that exit, not by a crash on SDL's
// audio thread. Standalone: it kills its own Xvfb, which the shared harness
// never does.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// A child process that is killed, if still running, when this goes.
class Child {
public:
    ~Child() { stop(SIGKILL); }
    // Ends the process and reaps it; its wait status, or -1 if none ran.
    int stop(int signal)
    {
        if (pid <= 0)
            return -1;
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
    // Waits up to a minute for the process to end by itself; false if it
    // had not, and then it is killed.
    bool waitForEnd(int& status)
    {
        for (int i = 0; i < 600; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        stop(SIGKILL);
        return false;
    }
    pid_t pid = -1;
};

// Xvfb on the first free display; the display's name once it accepts clients.
std::string startXvfb(Child& server)
{
    int ready[2];
    if (pipe(ready) != 0)
        return "";
    server.pid = fork();
    if (server.pid == 0) {
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    return number.empty() ? "" : ":" + number;
}

// True once the process has a thread whose name starts with prefix.
bool hasThread(pid_t pid, const std::string& prefix)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        char name[64] = "";
        if (FILE* comm = std::fopen((tasks + "/" + entry->d_name + "/comm").c_str(), "r")) {
            found = found || (std::fgets(name, sizeof name, comm) && std::string(name).rfind(prefix, 0) == 0);
            std::fclose(comm);
        }
    }
    closedir(dir);
    return found;
}

}  // namespace

TEST(LostDisplay, TheGameEndsByXlibsExitNotByACrash)
{
    Child server;
    const std::string display = startXvfb(server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";

    Child game;
    game.pid = fork();
    if (game.pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        // The dummy driver plays the clicks on a thread, as a sound card does.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A crash must stay a signal, also under AddressSanitizer; and no
        // leak check once the X libraries are gone.
        const char* asan = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0:handle_segv=0").c_str(), 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(ZENDREL_BINARY, ZENDREL_BINARY, "--window", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(game.pid, 0);

    // Running once its window is up and the sound's thread has started.
    const std::string findWindow =
        "DISPLAY=" + display + " timeout 60 xdotool search --sync --name 'Zendrel' > /dev/null 2>&1";
    ASSERT_EQ(std::system(findWindow.c_str()), 0) << "no window";
    for (int i = 0; i < 600 && !hasThread(game.pid, "SDLAudio"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(hasThread(game.pid, "SDLAudio")) << "no audio thread";

    server.stop(SIGTERM);
    int status = 0;
    ASSERT_TRUE(game.waitForEnd(status)) << "the game outlived its display by a minute";
    EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status));
}
