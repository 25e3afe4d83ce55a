// Peg in a real window: the first press takes the pressed peg away, and only
// its square changes.
#include <gtest/gtest.h>

#include "e2e/Harness.h"

namespace {

// The 2-dimensional board is one block of 4x4 cells of 36 pixels at (228, 228).
int cellX(int cell) { return 228 + 36 * (cell % 4); }
int cellY(int cell) { return 228 + 36 * (cell / 4); }

uint64_t square(const e2e::Image& shot, int cell) { return shot.area(cellX(cell), cellY(cell), 36, 36); }

}  // namespace

TEST(PegEndToEnd, TheFirstPressTakesAPegAway)
{
    e2e::Game game;
    const e2e::Image menu = game.steadyScreenshot();
    game.click(150, 500); // the Peg logo
    const e2e::Image start = game.screenshotChangedFrom(menu);
    ASSERT_EQ(start.width, 800);

    // The board for two dimensions with wrap on, as shipped: cell 1 holds a
    // peg, cell 5 is an empty hole and cell 0 no hole.
    ASSERT_NE(square(start, 1), square(start, 5)) << "a peg does not look like a hole";
    ASSERT_NE(square(start, 0), square(start, 5)) << "no hole does not look like a hole";

    game.click(cellX(1) + 18, cellY(1) + 18);
    const e2e::Image taken = game.screenshotChangedFrom(start);
    EXPECT_EQ(square(taken, 1), square(start, 5)) << "the peg's cell is an empty hole now";
    for (int cell = 0; cell < 16; ++cell) {
        if (cell != 1) {
            EXPECT_EQ(square(taken, cell), square(start, cell)) << "cell " << cell;
        }
    }
    EXPECT_EQ(taken.area(600, 0, 200, 600), start.area(600, 0, 200, 600)) << "the panel stays";
}
