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

TEST(Process, WhatTheChildLeftInItsGroupEndsWhenTheChildEnds)
{
    const std::string pidFile = ::testing::TempDir() + "process-left-behind.pid";
    std::remove(pidFile.c_str());
    Process child({"sh", "-c", "sleep 60 & echo $! > '" + pidFile + "'; exit 3"}, {}, -1, "");
    const pid_t left = readPid(pidFile);
    ASSERT_GT(left, 0);
    ASSERT_TRUE(child.waitFor(10000));
    EXPECT_EQ(child.howItEnded(), "exit status 3");
    EXPECT_TRUE(goneSoon(left)) << "the child's sleep " << left << " outlived it";
    std::remove(pidFile.c_str());
}

TEST(Process, StopEndsAChildThatIgnoresSigterm)
{
    const std::string pidFile = ::testing::TempDir() + "process-stubborn.pid";
    std::remove(pidFile.c_str());
    Process child({"sh", "-c", "trap '' TERM; sleep 60 & echo $! > '" + pidFile + "'; wait"}, {}, -1, "");
    const pid_t left = readPid(pidFile);
    ASSERT_GT(left, 0);
    child.stop();
    EXPECT_EQ(child.howItEnded(), "killed by signal 9 (Killed)");
    EXPECT_FALSE(child.running());
    EXPECT_TRUE(goneSoon(left));
    std::remove(pidFile.c_str());
}

}  // namespace
}  // namespace Morvath_Zendrel
