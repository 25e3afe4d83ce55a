// The help pages that ship: every page loads, every button leads to a page
// that exists, and the route to the sixth game gives the unlock value.
#include <gtest/gtest.h>

#include <dirent.h>

#include <set>
#include <string>
#include <vector>

#include "screens/Help.h"
#include "screens/Progress.h"
#include "screens/View.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;

namespace {

// Reads the source tree's data folder and returns page names without the extension, the form in
// which buttons name their targets: "peg.hlp" becomes "peg". The order is whatever readdir gives.
std::vector<std::string> shippedPages()
{
    std::vector<std::string> names;
    const std::string folder = std::string(ZENDREL_SOURCE_DIR) + "/data";
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir)) {
        const std::string file = entry->d_name;
        // Requiring more than 4 characters keeps the subtraction from wrapping around and skips a
        // file called just ".hlp".
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".hlp") == 0)
            names.push_back(file.substr(0, file.size() - 4));
    }
    closedir(dir);
    return names;
}

class ShippedHelp : public testing_support::HelpScreenTest {};

}  // namespace

TEST_F(ShippedHelp, EveryPageLoadsAndEveryButtonLeadsToAPage)
{
    const std::vector<std::string> pages = shippedPages();
    const std::set<std::string> known(pages.begin(), pages.end());
    ASSERT_TRUE(known.count("top"));
    for (const char* game : {"panel", "flipflop", "bombsquad", "maze", "peg", "tile"})
        EXPECT_TRUE(known.count(game)) << "a page for " << game;

    for (const std::string& page : pages) {
        Help* help = open(page.c_str());
        ASSERT_NE(help, nullptr) << page;
        EXPECT_GT(help->buttonCount, 0u) << page << " is a dead end";
        // Taken while the page is on the screen. After the clear below, the same area must give
        // another value, or the page drew nothing visible.
        const uint64_t drawn = area(20, 20, 560, 560);
        for (uint32_t i = 0; i < help->buttonCount; ++i) {
            const Help::Button& b = help->buttons[i];
            EXPECT_TRUE(known.count(b.name)) << page << " leads to missing page " << b.name;
            // Button positions are screen coordinates, so they must stay within the 20 to 580
            // square the page occupies.
            EXPECT_GE(b.x, 20u);
            EXPECT_GE(b.y, 20u);
            EXPECT_LE(b.x + b.w, 580u) << page << " button " << b.name;
            EXPECT_LE(b.y + b.h, 580u) << page << " button " << b.name;
        }
        SDL_FillRect(screen, nullptr, 0);
        EXPECT_NE(area(20, 20, 560, 560), drawn) << page << " draws something";
        // Closes the page before the next one is opened; help and its buttons are not used after
        // this.
        host->setHelp(nullptr);
    }
}

TEST_F(ShippedHelp, EveryPageIsReachableFromTheContents)
{
    // The frontier holds pages seen but not yet opened. A page enters it only when its insertion
    // into seen is new, so pages that link back to each other do not keep the loop going.
    std::set<std::string> seen = {"top"}, frontier = {"top"};
    while (!frontier.empty()) {
        // A copy, because the erase on the next line destroys the string in the set.
        const std::string page = *frontier.begin();
        frontier.erase(frontier.begin());
        Help* help = open(page.c_str());
        ASSERT_NE(help, nullptr) << page;
        for (uint32_t i = 0; i < help->buttonCount; ++i) {
            if (seen.insert(help->buttons[i].name).second)
                frontier.insert(help->buttons[i].name);
        }
        host->setHelp(nullptr);
    }
    for (const std::string& page : shippedPages())
        EXPECT_TRUE(seen.count(page)) << page << " cannot be reached";
}

TEST_F(ShippedHelp, TheRouteToTheSixthGameGivesTheUnlockValue)
{
    // The trail depends on the route and not just on the open page: it matches only after top,
    // about and sixth, and one more step changes it.
    ASSERT_NE(open("top"), nullptr);
    EXPECT_NE(helpTrail, lifeUnlockValue) << "opening the help alone must not unlock";
    follow("about");
    EXPECT_NE(helpTrail, lifeUnlockValue);
    follow("sixth");
    EXPECT_EQ(helpTrail, lifeUnlockValue);

    // Going on from there spoils it.
    follow("top");
    EXPECT_NE(helpTrail, lifeUnlockValue);
}

TEST_F(ShippedHelp, BrowsingTheGamePagesDoesNotUnlock)
{
    ASSERT_NE(open("top"), nullptr);
    // Checked after each step, so a match partway along the route is caught even if later pages
    // would change the trail again.
    for (const char* page : {"panel", "flipflop", "bombsquad", "maze", "peg", "tile", "top"}) {
        follow(page);
        EXPECT_NE(helpTrail, lifeUnlockValue) << "after " << page;
    }
}
