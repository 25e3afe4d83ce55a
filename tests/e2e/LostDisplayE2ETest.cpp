// The X server going away under a running game: Xlib ends the program with
// exit(), and the program must end by that exit, not by a crash on SDL's
// audio thread.
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "e2e/Harness.h"

namespace {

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
    // The dummy audio driver plays the clicks on a thread, as a sound card
    // does. A crash must stay a signal, also under AddressSanitizer.
    e2e::Options options;
    options.environment = {"ASAN_OPTIONS=detect_leaks=0:handle_segv=0"};
    e2e::Game game(options);

    // Running once its window is up and the sound's thread has started.
    for (int i = 0; i < 600 && !hasThread(game.pid(), "SDLAudio"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(hasThread(game.pid(), "SDLAudio")) << "no audio thread";

    game.loseDisplay();
    const int status = game.waitForExit(60);
    EXPECT_GE(status, 0) << "the game did not end by exit() within a minute of losing its display:\n"
                         << game.output();
}
