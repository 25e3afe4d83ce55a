// The real binary applies its environment defaults before SDL starts: seen
// from outside, in the libraries the running program has mapped. With the
// software render path (the default) no OpenGL library is loaded; when the
// user names the OpenGL renderer, the user's choice wins and they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Harness.h"
#include "shell/Environment.h"

namespace {

// The OpenGL libraries and Mesa drivers mapped into the process.
bool mapsOpenGl(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("/libGL") != std::string::npos || line.find("_dri.so") != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

TEST(EnvironmentDefaults, TheRunningProgramTookTheSoftwarePathUnlessTheUserChoseOpenGl)
{
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        bool openGl;
    } cases[] = {
        {"nothing set: the program's defaults", {}, false},
        {"the user's SDL_RENDER_DRIVER=opengl", {"SDL_RENDER_DRIVER=opengl"}, true},
    };
    for (const Case& c : cases) {
        e2e::Options options;
        // None of the variables the defaults fill comes from this test's
        // own environment.
        for (std::size_t i = 0; i < Morvath_Zendrel::environmentDefaultCount; ++i)
            options.environment.push_back(Morvath_Zendrel::environmentDefaults[i].name);
        options.environment.insert(options.environment.end(), c.environment.begin(), c.environment.end());
        e2e::Game game(options);
        EXPECT_EQ(mapsOpenGl(game.pid()), c.openGl) << c.what;
    }
}
