// The page of Life's rule: reached from the sixth-game page, it leaves the
// way to the sixth game as it was, and its table says what the game does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "games/life/LifeModel.h"
#include "screens/Help.h"
#include "screens/Progress.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;

namespace {

const char* const rulePage = "livesdies";

class LifeHelp : public testing_support::HelpScreenTest {};

// The numbers low..high as the page writes them: "never", "3" or "1-2".
std::string counts(uint32_t low, uint32_t high)
{
    if (low > high)
        return "never";
    return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
}

// The page's texts, by the height they are centred on, left to right.
std::map<int, std::vector<std::string>> textsByLine(const std::string& page)
{
    std::map<int, std::vector<std::pair<int, std::string>>> found;
    std::ifstream in(std::string(ZENDREL_SOURCE_DIR) + "/data/" + page + ".hlp");
    std::string line;
    while (std::getline(in, line)) {
        int x = 0, y = 0;
        const size_t open = line.find('"'), close = line.rfind('"');
        if (std::sscanf(line.c_str(), "text_center %d %d", &x, &y) == 2 && open != close)
            found[y].push_back({x, line.substr(open + 1, close - open - 1)});
    }
    std::map<int, std::vector<std::string>> out;
    for (auto& row : found) {
        std::sort(row.second.begin(), row.second.end());
        for (auto& text : row.second)
            out[row.first].push_back(text.second);
    }
    return out;
}

}  // namespace

TEST_F(LifeHelp, TheRulePageAndBackKeepsTheWayToTheSixthGame)
{
    ASSERT_NE(open("top"), nullptr);
    follow("about");
    follow("sixth");
    ASSERT_EQ(helpTrail, lifeUnlockValue);

    follow(rulePage);
    ASSERT_NE(host->help, nullptr) << "the rule page opens";
    follow("sixth");
    EXPECT_EQ(helpTrail, lifeUnlockValue) << "there and back with Back";

    // Twice more, and the contents from the rule page spoil it.
    follow(rulePage);
    follow("sixth");
    EXPECT_EQ(helpTrail, lifeUnlockValue);
    follow(rulePage);
    follow("top");
    EXPECT_NE(helpTrail, lifeUnlockValue);
}

TEST_F(LifeHelp, TheRulePageAloneDoesNotUnlock)
{
    ASSERT_NE(open("top"), nullptr);
    follow("about");
    follow("sixth");
    follow(rulePage);
    EXPECT_NE(helpTrail, lifeUnlockValue) << "standing on the rule page";
}

TEST(LifeHelpTable, SaysForEachSettingWhatTheGameDoes)
{
    const auto lines = textsByLine(rulePage);
    for (int dims = 2; dims <= 4; ++dims) {
        const std::string label = std::to_string(dims) + "-D";
        std::vector<std::string> expected = {label};
        for (int level = 0; level < 3; ++level) {
            const LifeRule& r = lifeRules[dims * 3 + level];
            expected.push_back(counts(r.surviveLow + 1, r.surviveHigh - 1) + " / " + counts(r.birthLow, r.birthHigh));
        }
        bool seen = false;
        for (const auto& line : lines) {
            if (!line.second.empty() && line.second.front() == label) {
                EXPECT_EQ(line.second, expected) << "the row of " << label;
                seen = true;
            }
        }
        EXPECT_TRUE(seen) << "a row for " << label;
    }
}
