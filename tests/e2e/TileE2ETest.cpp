// Tile in a real window: a slide repaints the two squares it changes, and a
// right press shows the winning arrangement until it is released.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "e2e/Harness.h"

namespace {

// The 2-dimensional board is one block of 4x4 cells of 36 pixels at (228, 228).
int cellX(int cell) { return 228 + 36 * (cell % 4); }
int cellY(int cell) { return 228 + 36 * (cell / 4); }

std::vector<uint64_t> squares(const e2e::Image& shot)
{
    std::vector<uint64_t> out;
    for (int cell = 0; cell < 16; ++cell)
        out.push_back(shot.area(cellX(cell), cellY(cell), 36, 36));
    return out;
}

bool black(const e2e::Image& shot, int cell)
{
    for (int y = cellY(cell); y < cellY(cell) + 36; ++y) {
        for (int x = cellX(cell); x < cellX(cell) + 36; ++x) {
            if (shot.at(x, y) != 0)
                return false;
        }
    }
    return true;
}

}  // namespace

TEST(TileEndToEnd, SlideThenHoldTheRightButtonToSeeTheWinningArrangement)
{
    e2e::Game game;
    const e2e::Image menu = game.steadyScreenshot();
    game.click(450, 500);  // the Tile logo
    const e2e::Image start = game.screenshotChangedFrom(menu);
    ASSERT_EQ(start.width, 800);
    EXPECT_TRUE(black(start, 15)) << "the gap starts in the last cell";
    EXPECT_FALSE(black(start, 14));

    // The cell left of the gap: its tile moves right, the gap takes its place.
    game.click(cellX(14) + 18, cellY(14) + 18);
    const e2e::Image slid = game.screenshotChangedFrom(start);
    const std::vector<uint64_t> before = squares(start);
    const std::vector<uint64_t> after = squares(slid);
    EXPECT_EQ(after[15], before[14]);
    EXPECT_TRUE(black(slid, 14));
    for (int cell = 0; cell < 14; ++cell)
        EXPECT_EQ(after[cell], before[cell]) << "cell " << cell;
    EXPECT_EQ(slid.area(600, 0, 200, 600), start.area(600, 0, 200, 600));

    // With the gap away from home the board cannot be the winning arrangement,
    // so holding the right button must change the picture.
    game.press(cellX(5) + 5, cellY(5) + 5, 3);
    const e2e::Image solved = game.screenshotChangedFrom(slid);
    solved.save("tile-e2e-winning.png");
    EXPECT_TRUE(black(solved, 15));
    EXPECT_FALSE(black(solved, 14));
    std::vector<uint64_t> shownTiles = squares(solved);
    std::vector<uint64_t> boardTiles = after;
    EXPECT_NE(shownTiles, boardTiles);
    std::sort(shownTiles.begin(), shownTiles.end());
    std::sort(boardTiles.begin(), boardTiles.end());
    EXPECT_EQ(shownTiles, boardTiles) << "the same tiles, each in its home";

    game.release(cellX(5) + 5, cellY(5) + 5, 3);
    const e2e::Image back = game.screenshotChangedFrom(solved);
    back.save("tile-e2e-board.png");
    EXPECT_TRUE(back == slid) << "releasing shows the board as it was";
    EXPECT_TRUE(game.running());
}
