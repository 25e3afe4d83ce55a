// The environment defaults set before SDL starts: each one fills a variable
// the user left unset, and a user's own setting, even an empty one, wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "shell/Environment.h"

using namespace Morvath_Zendrel;

namespace {

// Saves every variable the defaults name and puts it back after the test.
class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (std::size_t i = 0; i < environmentDefaultCount; ++i) {
            const char* value = std::getenv(environmentDefaults[i].name);
            saved.push_back({value != nullptr, value ? value : ""});
        }
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < environmentDefaultCount; ++i) {
            if (saved[i].set)
                setenv(environmentDefaults[i].name, saved[i].value.c_str(), 1);
            else
                unsetenv(environmentDefaults[i].name);
        }
    }

    struct Saved {
        bool set;
        std::string value;
    };
    std::vector<Saved> saved;
};

// What the program must set when the user has not: the software path, smooth
// scaling of the full-screen picture, and the window class the desktop entry
// names (StartupWMClass) on X11 and Wayland. Written here, not read from the
// program's table.
const std::vector<std::pair<std::string, std::string>> expectedDefaults = {
    {"SDL_RENDER_DRIVER", "software"},      {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
    {"SDL12COMPAT_SCALE_METHOD", "linear"}, {"SDL_VIDEO_X11_WMCLASS", "zendrel"},
    {"SDL_VIDEO_WAYLAND_WMCLASS", "zendrel"},
};

TEST_F(EnvironmentTest, TheDefaultsAreTheSoftwarePathSmoothScalingAndTheWindowClass)
{
    std::vector<std::pair<std::string, std::string>> table;
    for (std::size_t i = 0; i < environmentDefaultCount; ++i)
        table.push_back({environmentDefaults[i].name, environmentDefaults[i].value});
    std::sort(table.begin(), table.end());
    std::vector<std::pair<std::string, std::string>> expected = expectedDefaults;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(table, expected);
}

TEST_F(EnvironmentTest, UnsetVariablesTakeTheDefault)
{
    for (const auto& variable : expectedDefaults)
        unsetenv(variable.first.c_str());
    applyEnvironmentDefaults();
    for (const auto& variable : expectedDefaults) {
        const char* value = std::getenv(variable.first.c_str());
        ASSERT_NE(value, nullptr) << variable.first;
        EXPECT_EQ(value, variable.second) << variable.first;
    }
}

TEST_F(EnvironmentTest, TheUsersOwnSettingWins)
{
    // One user value per case, set on every variable at once; the next case
    // starts from it, so a default that overwrote would show in either.
    const char* const userValues[] = {"opengl", "1", ""};
    for (const char* user : userValues) {
        for (std::size_t i = 0; i < environmentDefaultCount; ++i)
            setenv(environmentDefaults[i].name, user, 1);
        applyEnvironmentDefaults();
        for (std::size_t i = 0; i < environmentDefaultCount; ++i) {
            const char* value = std::getenv(environmentDefaults[i].name);
            ASSERT_NE(value, nullptr) << environmentDefaults[i].name;
            EXPECT_STREQ(value, user) << environmentDefaults[i].name << " set to \"" << user << "\"";
        }
    }
}

TEST_F(EnvironmentTest, OneUserSettingLeavesTheOtherDefaultsApplied)
{
    for (std::size_t chosen = 0; chosen < environmentDefaultCount; ++chosen) {
        for (std::size_t i = 0; i < environmentDefaultCount; ++i)
            unsetenv(environmentDefaults[i].name);
        setenv(environmentDefaults[chosen].name, "mine", 1);
        applyEnvironmentDefaults();
        for (std::size_t i = 0; i < environmentDefaultCount; ++i)
            EXPECT_STREQ(std::getenv(environmentDefaults[i].name), i == chosen ? "mine" : environmentDefaults[i].value)
                << environmentDefaults[i].name << " with " << environmentDefaults[chosen].name << " set by the user";
    }
}

}  // namespace
