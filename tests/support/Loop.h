// The real event loop in-process on SDL's dummy drivers, and clicks handed to
// it through SDL's own queue the way a player's clicks arrive.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "board/Layout.h"
#include "screens/View.h"
#include "shell/Shell.h"
#include "support/PegSolution.h"

namespace Morvath_Zendrel {
namespace testing_support {

// Queues a press or release of button at (x, y).
inline bool queueButton(bool released, int x, int y, int button = SDL_BUTTON_LEFT)
{
    SDL_Event event = {};
    event.type = released ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN;
    event.button.type = event.type;
    event.button.button = Uint8(button);
    event.button.state = released ? SDL_RELEASED : SDL_PRESSED;
    event.button.x = Uint16(x);
    event.button.y = Uint16(y);
    return SDL_PushEvent(&event) == 0;
}

inline void queueClick(int x, int y, int button = SDL_BUTTON_LEFT)
{
    queueButton(false, x, y, button);
    queueButton(true, x, y, button);
}

inline void queuePanelClick(int button)
{
    const ButtonRect& r = panelButtons[button];
    queueClick(r.x + r.w / 2, r.y + r.h / 2);
}

// A Shell started on the dummy drivers; pump() hands it everything queued.
class LoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", audioDriver, 1);
        ASSERT_EQ(shell.startUp(2), 0);
        pump();
    }

    // Dispatches every queued event; false when a quit came.
    bool pump()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!shell.dispatch(event))
                return false;
        }
        return true;
    }

    void click(int x, int y, int button = SDL_BUTTON_LEFT)
    {
        queueClick(x, y, button);
        pump();
    }

    void clickCell(CellIndex cell, int dims = 2)
    {
        const Pixel p = cellToPixel(cell, dims);
        click(p.x + 18, p.y + 18);
    }

    void clickPanel(int button)
    {
        queuePanelClick(button);
        pump();
    }

    // Plays a shipped Peg board's recorded winning line on the open Peg screen.
    void replayPegWin(const std::string& board)
    {
        const PegSolution line = readPegSolution(board);
        ASSERT_TRUE(line.ok) << "tests/data/peg/" << board << ".sol";
        for (CellIndex cell : line.presses())
            clickCell(cell);
    }

    // A driver that does not exist leaves the game silent: every click is
    // then a 250 ms pause.
    const char* audioDriver = "dummy";
    Shell shell;
};

}  // namespace testing_support
}  // namespace Morvath_Zendrel
