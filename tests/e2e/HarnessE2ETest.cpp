// The harness itself: a start that fails, a wait that cannot succeed and a
// program that dies under a test each end the test at once with the
// program's own words, and leave nothing running.
#include <gtest/gtest.h>

#include <signal.h>

#include <stdexcept>
#include <string>

#include "e2e/Harness.h"

namespace {

std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(HarnessEndToEnd, AStartThatFailsShowsTheProgramsEndAndLeavesNothingRunning)
{
    e2e::Options noVideo;
    noVideo.environment = {"SDL_VIDEODRIVER=nonesuch"};
    const std::string failure = failureOf([&] { e2e::Game game(noVideo); });

    EXPECT_NE(failure.find("zendrel ended before showing a window"), std::string::npos) << failure;
    EXPECT_NE(failure.find("exit status 39"), std::string::npos) << failure;
    EXPECT_NE(failure.find("Failed to init SDL"), std::string::npos) << failure;
    EXPECT_TRUE(e2e::leftoverProcesses().empty()) << "Xvfb or the program outlived the failed start";
}

TEST(HarnessEndToEnd, WaitsThatCannotSucceedFail)
{
    e2e::Game game;
    const e2e::Image menu = game.steadyScreenshot();

    // Nothing was clicked, so nothing changes.
    const std::string unchanged = failureOf([&] { game.screenshotChangedFrom(menu, 2); });
    EXPECT_NE(unchanged.find("did not change within 2 s"), std::string::npos) << unchanged;
    EXPECT_NE(unchanged.find("zendrel is still running"), std::string::npos) << unchanged;

    // A program that dies while a test waits on it ends the wait at once.
    ASSERT_EQ(kill(game.pid(), SIGKILL), 0);
    const std::string killed = failureOf([&] { game.screenshotChangedFrom(menu, 8); });
    EXPECT_NE(killed.find("zendrel ended while"), std::string::npos) << killed;
    EXPECT_NE(killed.find("killed by signal 9"), std::string::npos) << killed;
}
