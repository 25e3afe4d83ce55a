// A waiting program uses no processor time: in the menu and in each game,
// with nothing happening, its CPU time stays put.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/Harness.h"

namespace {

// The process's user and system time so far, in clock ticks.
long cpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // After "pid (name)": state is field 3, utime and stime fields 14 and 15.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

struct Screen {
    const char* name;
    int logoX, logoY;  // where to click in the menu; the menu itself has none
};

}  // namespace

TEST(IdleEndToEnd, AWaitingProgramUsesNoCpu)
{
    // Four seconds of waiting. One that waits for events spends a few ticks
    // in them (about 2 % of a core): the compatibility layer below SDL 1.2
    // wakes many times a second to look for events, and the audio thread
    // feeds the silent device.
    // One that polls or redraws in a loop spends tens of ticks even when it
    // gets a small share of a loaded machine.
    constexpr int idleSeconds = 4;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const long allowed = ticksPerSecond * idleSeconds / 20;  // 5 % of one core

    const Screen screens[] = {{"the menu", 0, 0}, {"FlipFlop", 100, 100}, {"BombSquad", 450, 100},
                              {"Maze", 300, 300}, {"Peg", 150, 500},      {"Tile", 450, 500}};
    e2e::Game game;
    const e2e::Image menu = game.steadyScreenshot();
    for (const Screen& screen : screens) {
        e2e::Image shown = menu;
        if (screen.logoX > 0) {
            game.click(screen.logoX, screen.logoY);
            shown = game.screenshotChangedFrom(menu);
        }
        const long before = cpuTicks(game.pid());
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        const long used = cpuTicks(game.pid()) - before;
        EXPECT_LE(used, allowed) << screen.name << ": " << used << " ticks of CPU in " << idleSeconds
                                 << " idle seconds";
        ASSERT_TRUE(game.running());
        if (screen.logoX > 0) {
            game.click(700, 282);  // back to the menu
            game.screenshotChangedFrom(shown);
        }
    }
}
