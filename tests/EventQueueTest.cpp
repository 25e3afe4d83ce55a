// Clicks made while the program pauses are handled after the pause, however
// much the mouse moves meanwhile: only the events the loop acts on enter SDL's
// small queue (about 128 events).
#include <gtest/gtest.h>

#include <typeinfo>

#include "games/flipflop/FlipFlopController.h"
#include "games/peg/PegController.h"
#include "screens/MainMenu.h"
#include "support/Loop.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;
using testing_support::queuePanelClick;

namespace {

// During the first pause of length ms the player sweeps the mouse over the
// screen (each warp is a motion event, as from a real mouse) and then clicks
// Menu.
void sweepThenMenuDuring(testing_support::ScreenRecorder& recorder, uint32_t ms, bool& swept)
{
    recorder.duringPauses([ms, &swept](uint32_t pause) {
        if (swept || pause != ms)
            return;
        swept = true;
        for (int i = 0; i < 1000; ++i)
            SDL_WarpMouse(Uint16(i * 7 % 800), Uint16(i * 13 % 600));
        queuePanelClick(8);
    });
}

class PauseWithoutSound : public testing_support::LoopTest {
protected:
    PauseWithoutSound() { audioDriver = "no_such_driver"; }
};

class VictoryPause : public testing_support::LoopTest {
protected:
    void SetUp() override
    {
        data.copyShipped("b2-2w.peg");
        LoopTest::SetUp();
    }
    testing_support::DataDir data;
};

}  // namespace

TEST_F(PauseWithoutSound, AClickAfterTheMouseSweptDuringTheClickPauseIsHandled)
{
    ASSERT_EQ(shell.sound, nullptr);
    postScreenSwitch(flipFlopScreen);
    pump();
    ASSERT_EQ(typeid(*shell.controller), typeid(FlipFlopController));

    testing_support::ScreenRecorder recorder;
    bool swept = false;
    sweepThenMenuDuring(recorder, 250, swept);
    clickCell(5);
    EXPECT_TRUE(swept);
    EXPECT_EQ(typeid(*shell.controller), typeid(MainMenuController)) << "the click on Menu was lost";
}

TEST_F(VictoryPause, AClickAfterTheMouseSweptDuringTheVictoryIsHandled)
{
    click(100, 500);
    ASSERT_EQ(typeid(*shell.controller), typeid(PegController));
    clickPanel(5);

    testing_support::ScreenRecorder recorder;
    bool swept = false;
    sweepThenMenuDuring(recorder, 5000, swept);
    replayPegWin("b2-2w");
    EXPECT_TRUE(swept) << "no victory pause";
    EXPECT_EQ(typeid(*shell.controller), typeid(MainMenuController)) << "the click on Menu was lost";
}
