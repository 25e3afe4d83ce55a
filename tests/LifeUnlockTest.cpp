// The way to the sixth game through the real event loop: win Peg at level 2,
// walk the help pages to the sixth game's page, and press a free spot of the
// menu.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <typeinfo>

#include "board/Layout.h"
#include "games/life/LifeController.h"
#include "games/peg/PegController.h"
#include "games/peg/PegModel.h"
#include "screens/Help.h"
#include "screens/MainMenu.h"
#include "screens/Progress.h"
#include "shell/Shell.h"
#include "support/PegSolution.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;

namespace {

class ThroughTheLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        helpTrail = 0;
        pegWins = 0;
        // The shipped level-2 board for two dimensions with wrap on, and the
        // help pages of the route; no images, so nothing is drawn.
        for (const char* file : {"b2-2w.peg", "top.hlp", "about.hlp", "sixth.hlp"})
            data.copyShipped(file);
        ASSERT_EQ(shell.startUp(2), 0);
        pump();
    }

    void pump()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            ASSERT_TRUE(shell.dispatch(event));
    }

    void click(int x, int y, int button = 1)
    {
        for (Uint8 type : {Uint8(SDL_MOUSEBUTTONDOWN), Uint8(SDL_MOUSEBUTTONUP)}) {
            SDL_Event event = {};
            event.type = type;
            event.button.type = type;
            event.button.button = Uint8(button);
            event.button.x = Uint16(x);
            event.button.y = Uint16(y);
            SDL_PushEvent(&event);
        }
        pump();
    }

    void clickCell(CellIndex cell)
    {
        const Pixel p = cellToPixel(cell, 2);
        click(p.x + 18, p.y + 18);
    }

    void clickPanel(int button)
    {
        const ButtonRect& r = panelButtons[button];
        click(r.x + r.w / 2, r.y + r.h / 2);
    }

    // Presses the open help page's button that leads to target.
    void followHelp(const char* target)
    {
        auto* game = dynamic_cast<PegController*>(shell.controller);
        ASSERT_NE(game, nullptr);
        Help* help = game->view.help;
        ASSERT_NE(help, nullptr);
        for (uint32_t i = 0; i < help->buttonCount; ++i) {
            if (std::string(help->buttons[i].name) == target) {
                click(int(help->buttons[i].x + 5), int(help->buttons[i].y + 5));
                return;
            }
        }
        FAIL() << "no button to " << target;
    }

    // Replays the shipped level-2 board's recorded winning line.
    void winLevelTwoPeg(PegController* peg)
    {
        const testing_support::PegSolution line = testing_support::readPegSolution("b2-2w");
        ASSERT_TRUE(line.ok);
        clickCell(line.first);
        for (const auto& jump : line.jumps) {
            EXPECT_FALSE(peg->model->won) << "won before the last jump";
            clickCell(jump.first);
            clickCell(jump.second);
        }
        EXPECT_EQ(peg->model->jumps, int32_t(line.jumps.size()));
        EXPECT_EQ(peg->model->pegCount, 1);
        EXPECT_TRUE(peg->model->won);
    }

    testing_support::DataDir data;
    Shell shell;
};

}  // namespace

TEST_F(ThroughTheLoop, APegWinAndTheHelpRouteOpenLifeOnce)
{
    ASSERT_EQ(typeid(*shell.controller), typeid(MainMenuController));
    click(100, 500);
    ASSERT_EQ(typeid(*shell.controller), typeid(PegController));
    clickPanel(5);
    auto* peg = dynamic_cast<PegController*>(shell.controller);
    ASSERT_EQ(peg->model->level, 2);

    winLevelTwoPeg(peg);
    EXPECT_EQ(pegWins, 1);

    // Help: the contents, About, and the picture that leads to the sixth page.
    clickPanel(9);
    followHelp("about");
    followHelp("sixth");
    EXPECT_EQ(helpTrail, lifeUnlockValue);
    clickPanel(8); // closes the help
    clickPanel(8); // back to the menu
    ASSERT_EQ(typeid(*shell.controller), typeid(MainMenuController));

    click(100, 300);
    EXPECT_EQ(typeid(*shell.controller), typeid(LifeController));
    EXPECT_EQ(pegWins, 2);

    clickPanel(8);
    ASSERT_EQ(typeid(*shell.controller), typeid(MainMenuController));
    click(100, 300);
    EXPECT_EQ(typeid(*shell.controller), typeid(MainMenuController)) << "Life opens once a run";
    click(500, 300);
    EXPECT_EQ(typeid(*shell.controller), typeid(MainMenuController));
}

TEST_F(ThroughTheLoop, TheHelpRouteAloneOpensNothing)
{
    click(100, 500);
    clickPanel(9);
    followHelp("about");
    followHelp("sixth");
    clickPanel(8);
    clickPanel(8);
    click(100, 300);
    EXPECT_EQ(typeid(*shell.controller), typeid(MainMenuController));
    EXPECT_EQ(pegWins, 0);
}

// Life opens only while exactly one level-2 Peg win has been counted: a
// second win, before the help route is walked, closes the way for the run.
TEST_F(ThroughTheLoop, ASecondLevelTwoPegWinClosesTheWayForTheRun)
{
    click(100, 500);
    clickPanel(5);
    auto* peg = dynamic_cast<PegController*>(shell.controller);
    ASSERT_NE(peg, nullptr);
    winLevelTwoPeg(peg);
    clickPanel(7);  // the same board again
    winLevelTwoPeg(peg);
    EXPECT_EQ(pegWins, 2);

    clickPanel(9);
    followHelp("about");
    followHelp("sixth");
    EXPECT_EQ(helpTrail, lifeUnlockValue);
    clickPanel(8);
    clickPanel(8);
    ASSERT_EQ(typeid(*shell.controller), typeid(MainMenuController));
    click(100, 300);
    EXPECT_EQ(typeid(*shell.controller), typeid(MainMenuController));
    click(500, 300);
    EXPECT_EQ(typeid(*shell.controller), typeid(MainMenuController));
}
