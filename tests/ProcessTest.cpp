// The tests' one runner of programs: a child's whole group ends with it, and
// a child that ignores SIGTERM is still stopped.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "support/Process.h"

namespace Morvath_Zendrel {
namespace {

using testing_support::Process;

// Whether pid names a live process (a zombie is as good as gone).
bool alive(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Bounded: the kill is sent before waitFor returns; init may take a moment to
// reap what was killed.
bool goneSoon(pid_t pid)
{
    for (int tries = 0; tries < 200 && alive(pid); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !alive(pid);
}

pid_t readPid(const std::string& path)
{
    for (int tries = 0; tries < 500; ++tries) {
        std::ifstream in(path);
        long pid = 0;
        if (in >> pid && pid > 0)
            return static_cast<pid_t>(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// A shell child that starts a long sleep in its group, then runs `then`; the
// sleep's pid is read back into left.
struct LeavesASleep {
    explicit LeavesASleep(const std::string& before, const std::string& then)
        : pidFile(::testing::TempDir() + "process-left-behind-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pid")
    {
        std::remove(pidFile.c_str());
        child = Process({"sh", "-c", before + "sleep 60 & echo $! > '" + pidFile + "'; " + then}, {}, -1, "");
        left = readPid(pidFile);
    }
    ~LeavesASleep() { std::remove(pidFile.c_str()); }

    std::string pidFile;
    Process child;
    pid_t left = -1;
};

TEST(Process, WhatTheChildLeftInItsGroupEndsWhenTheChildEnds)
{
    LeavesASleep run("", "exit 3");
    ASSERT_GT(run.left, 0);
    ASSERT_TRUE(run.child.waitFor(10000));
    EXPECT_EQ(run.child.howItEnded(), "exit status 3");
    EXPECT_TRUE(goneSoon(run.left)) << "the child's sleep " << run.left << " outlived it";
}

TEST(Process, StopEndsAChildThatIgnoresSigterm)
{
    LeavesASleep run("trap '' TERM; ", "wait");
    ASSERT_GT(run.left, 0);
    run.child.stop();
    EXPECT_EQ(run.child.howItEnded(), "killed by signal 9 (Killed)");
    EXPECT_FALSE(run.child.running());
    EXPECT_TRUE(goneSoon(run.left));
}

}  // namespace
}  // namespace Morvath_Zendrel
