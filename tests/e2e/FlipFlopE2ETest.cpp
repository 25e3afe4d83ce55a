// FlipFlop in a real window: a press flips exactly the cell and its neighbours.
#include <gtest/gtest.h>

#include <set>

#include "board/Layout.h"
#include "e2e/Harness.h"

using namespace Morvath_Zendrel;

TEST(FlipFlopEndToEnd, APressFlipsTheCellAndItsNeighbours)
{
    e2e::Game game;
    const e2e::Image menu = game.steadyScreenshot();
    game.click(100, 100);
    const e2e::Image board = game.screenshotChangedFrom(menu);

    // Cell 5 is (1, 1): its neighbours are 6, 4, 9 and 1, with or without wrap.
    const Pixel pressed = cellToPixel(5, 2);
    game.click(pressed.x + 18, pressed.y + 18);
    const e2e::Image after = game.screenshotChangedFrom(board);

    const std::set<CellIndex> flipped = {5, 6, 4, 9, 1};
    for (CellIndex c = 0; c < 16; ++c) {
        const Pixel p = cellToPixel(c, 2);
        const bool changed = board.area(p.x, p.y, cellPitch, cellPitch) != after.area(p.x, p.y, cellPitch, cellPitch);
        EXPECT_EQ(changed, flipped.count(c) == 1) << "cell " << c;
    }
    EXPECT_EQ(board.area(600, 0, 200, 600), after.area(600, 0, 200, 600)) << "the panel is untouched";
}
