// Start-up where the game would otherwise run unseen: no display to open a
// window on (the real binary ends with the message and status 39, unless a
// driver was named), and no data folder (one line on stderr says where the
// data was looked for).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "shell/Shell.h"
#include "support/Process.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;

namespace {

off_t fileSize(const std::string& path)
{
    struct stat about;
    return stat(path.c_str(), &about) == 0 ? about.st_size : 0;
}

}  // namespace

TEST(NoDisplay, EndsWithTheMessageAndStatus39UnlessADriverIsNamed)
{
    const testing_support::BinaryRun run =
        testing_support::runBinary({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.status, 39) << run.output;
    EXPECT_EQ(run.output.rfind("Failed to init SDL: ", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("display"), std::string::npos) << run.output;
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.back(), '\n');
}

TEST(NoDisplay, ADriverNamedByTheUserStillRuns)
{
    // The dummy driver asked for by name, with the sound written to a file:
    // once the file grows the game is past start-up and in its loop, and
    // SIGTERM ends it normally.
    char folder[] = "/tmp/zendrel-run-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string sound = std::string(folder) + "/click.raw";
    const std::string output = std::string(folder) + "/stdout";
    {
        testing_support::Process game({ZENDREL_BINARY, "--window"},
                                      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk",
                                       "SDL_DISKAUDIOFILE=" + sound},
                                      -1, output, std::string(folder) + "/stderr");
        for (int waited = 0; waited < 600 && fileSize(sound) == 0 && game.running(); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(game.running()) << "the game ended by itself, " << game.howItEnded();
        EXPECT_GT(fileSize(sound), 0) << "no sound after a minute";
        game.stop();
        EXPECT_EQ(game.exitCode, 0) << game.howItEnded();
    }
    EXPECT_EQ(fileSize(output), 0) << "a message was printed";
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
}

TEST(DataFolder, WithoutItOneLineOnStderrSaysWhereItWasLookedFor)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    char folder[] = "/tmp/zendrel-nodata-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string here = std::string(folder) + "/a/b";
    std::system(("mkdir -p '" + here + "'").c_str());
    ASSERT_EQ(chdir(here.c_str()), 0);

    ::testing::internal::CaptureStderr();
    {
        Shell shell;
        EXPECT_EQ(shell.startUp(2), 0) << "the game runs all the same";
    }
    const std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(chdir(cwd), 0);
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());

    EXPECT_NE(message.find(here + "/../../data/"), std::string::npos) << message;
    EXPECT_NE(message.find("build/release/"), std::string::npos) << message;
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
}

TEST(DataFolder, WithItNothingIsSaid)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing_support::DataDir emptyButThere;
    ::testing::internal::CaptureStderr();
    {
        Shell shell;
        EXPECT_EQ(shell.startUp(2), 0);
    }
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(message.find("data"), std::string::npos) << message;
}
