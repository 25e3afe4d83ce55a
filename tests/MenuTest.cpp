// The main menu: logos open their games, the quit button, and the hidden
// way to Life.
#include <gtest/gtest.h>

#include <vector>

#include "screens/MainMenu.h"
#include "screens/Progress.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;

namespace {

struct Queued {
    std::vector<int> switches;
    int quits = 0;
};

// Takes out what is waiting and leaves the queue empty; events of other types are dropped. The
// pump comes first because SDL_PeepEvents does not gather new input itself.
Queued takeQueue()
{
    Queued q;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0) {
        if (event.type == SDL_USEREVENT)
            q.switches.push_back(event.user.code);
        if (event.type == SDL_QUIT)
            ++q.quits;
    }
    return q;
}

class Menu : public testing_support::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // These two outlive a menu, so values left by an earlier test could open Life in the next.
        helpTrail = 0;
        pegWins = 0;
        menu = new MainMenuController(screen, &board);
        // Events left over from before would be counted as the test's own.
        takeQueue();
    }
    void TearDown() override
    {
        delete menu;
        ScreenTest::TearDown();
    }
    std::vector<int> press(int x, int y, int button = 1)
    {
        // Quits taken from the queue here are lost, so tests of the quit button call mouseEvent
        // themselves.
        menu->mouseEvent(false, x, y, button);
        return takeQueue().switches;
    }

    Board board;
    MainMenuController* menu = nullptr;
};

}  // namespace

TEST_F(Menu, LogosOpenTheirGamesOnPressAndRelease)
{
    // The points sit on the edges of neighbouring logos: x 299 gives 0 and 300 gives 1, while the
    // middle logo reaches from (150, 200) to (449, 399).
    struct Case {
        int x, y;
        int code;
    } cases[] = {
        {0, 0, 0}, {299, 199, 0}, {300, 0, 1}, {599, 199, 1}, {300, 300, 2}, {150, 200, 2},
        {449, 399, 2}, {0, 400, 3}, {299, 599, 3}, {300, 400, 4}, {599, 599, 4},
    };
    for (const Case& c : cases) {
        for (int button : {1, 3}) {
            EXPECT_EQ(press(c.x, c.y, button), std::vector<int>{c.code}) << c.x << "," << c.y;
            menu->mouseEvent(true, c.x, c.y, button);
            EXPECT_EQ(takeQueue().switches, std::vector<int>{c.code}) << "the release switches too";
        }
    }
}

TEST_F(Menu, FreeSpotsAndThePanelDoNothingWhileLifeIsLocked)
{
    // Life needs pegWins to be exactly 1, so none of the wins tried here opens it, whatever the
    // trail.
    for (int trail = 0; trail < 256; ++trail) {
        helpTrail = trail;
        for (int wins : {0, 2, 3}) {
            pegWins = wins;
            EXPECT_TRUE(press(100, 300).empty());
            EXPECT_TRUE(press(500, 300).empty());
        }
    }
    helpTrail = lifeUnlockValue;
    pegWins = 1;
    EXPECT_TRUE(press(620, 300).empty()) << "the panel is no free spot";
    EXPECT_TRUE(press(799, 0).empty());
    // Flipping the lowest bit gives a near miss, and pegWins staying at 1 shows that a failed try
    // uses nothing up.
    helpTrail = lifeUnlockValue ^ 1;
    EXPECT_TRUE(press(100, 300).empty());
    EXPECT_EQ(pegWins, 1);
}

TEST_F(Menu, LifeOpensOnceWhenBothConditionsHold)
{
    helpTrail = lifeUnlockValue;
    pegWins = 1;
    EXPECT_EQ(press(100, 300), std::vector<int>{lifeScreen});
    // Opening Life raises pegWins to 2, which shuts the way again. That state lives outside the
    // menu, so building a new menu does not bring it back.
    EXPECT_EQ(pegWins, 2);

    delete menu;
    menu = new MainMenuController(screen, &board);
    EXPECT_TRUE(press(100, 300).empty()) << "used up for this run";
    EXPECT_TRUE(press(500, 300).empty());
}

TEST_F(Menu, QuitOnAPressAndReleaseOnTheButton)
{
    const uint64_t idle = area(602, 534, 196, 64);
    menu->mouseEvent(false, 700, 560, 1);
    EXPECT_TRUE(menu->view.lit);
    EXPECT_NE(area(602, 534, 196, 64), idle);
    menu->mouseEvent(true, 700, 300, 1);
    EXPECT_FALSE(menu->view.lit);
    EXPECT_EQ(area(602, 534, 196, 64), idle);
    Queued q = takeQueue();
    EXPECT_EQ(q.quits, 0);
    EXPECT_TRUE(q.switches.empty());

    // Press and release are on opposite corners, both just inside the button: 602 + 196 - 1 = 797
    // and 534 + 64 - 1 = 597.
    menu->mouseEvent(false, 602, 534, 1);
    menu->mouseEvent(true, 797, 597, 1);
    q = takeQueue();
    EXPECT_EQ(q.quits, 1);
    EXPECT_TRUE(q.switches.empty());

    // A release on the button without a press there does nothing.
    menu->mouseEvent(true, 700, 560, 1);
    EXPECT_EQ(takeQueue().quits, 0);
}

TEST_F(Menu, DrawsItsArtAndLeavesTheBoardAlone)
{
    board.cellAt(7) = 1234;
    MainMenuController again(screen, &board);
    EXPECT_EQ(board.cellAt(7), 1234u);
    // Five logos, two strips of backdrop, the panel: not a blank screen.
    EXPECT_NE(area(0, 0, 300, 200), area(300, 0, 300, 200));
    EXPECT_NE(area(0, 200, 150, 200), area(0, 0, 150, 200));
}

TEST_F(Menu, WorksWithAnEmptyDataFolder)
{
    testing_support::DataDir empty;
    // The known colour shows whether the menu painted anything. Clicks must still work, because
    // they go by position and not by loaded images.
    SDL_FillRect(screen, nullptr, rgb(1, 2, 3));
    MainMenuController bare(screen, &board);
    EXPECT_EQ(pixel(300, 300), rgb(1, 2, 3)) << "nothing to draw";
    bare.mouseEvent(false, 10, 10, 1);
    EXPECT_EQ(takeQueue().switches, std::vector<int>{flipFlopScreen});
    bare.mouseEvent(false, 700, 560, 1);
    bare.mouseEvent(true, 700, 560, 1);
    EXPECT_EQ(takeQueue().quits, 1);
}

// The menu shows itself with one whole-screen update; the quit button shows
// its own rectangle on the press and on the release that ends it; logos and
// free spots update nothing.
TEST_F(Menu, ScreenUpdatesAreTheWholeMenuThenTheQuitButtonsOwn)
{
    using testing_support::Update;
    const Update quit = {602, 534, 196, 64};
    // Started after the fixture's menu was built, so the one update seen below comes from the
    // fresh menu.
    testing_support::ScreenRecorder seen;
    {
        MainMenuController fresh(screen, &board);
        EXPECT_EQ(seen.updates(), std::vector<Update>{testing_support::wholeScreen});
    }
    struct Step {
        bool released;
        int x, y;
        std::vector<Update> updates;
    } steps[] = {
        {false, 700, 560, {quit}}, {true, 300, 300, {quit}}, {true, 700, 560, {}},
        {false, 10, 10, {}},       {true, 10, 10, {}},       {false, 797, 597, {quit}},
        {true, 602, 534, {quit}},
    };
    for (const Step& s : steps) {
        seen.clear();
        menu->mouseEvent(s.released, s.x, s.y, 1);
        EXPECT_EQ(seen.updates(), s.updates) << (s.released ? "release at " : "press at ") << s.x << "," << s.y;
    }
    EXPECT_TRUE(seen.delays().empty());
    // The steps queued game switches and a quit, which are removed so that they do not reach the
    // next test.
    takeQueue();
}
