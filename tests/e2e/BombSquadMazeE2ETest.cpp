// BombSquad and Maze in the real program: open each from the menu and see a
// move change the window.
#include <gtest/gtest.h>

#include "e2e/Harness.h"

namespace {

// Window pixels of the 2-dimensional board: cell (c0, c1) spans 36 x 36
// pixels from (228 + 36 c0, 228 + 36 c1).
int cellX(int c0) { return 228 + 36 * c0; }
int cellY(int c1) { return 228 + 36 * c1; }

uint64_t cellSquare(const e2e::Image& shot, int c0, int c1) { return shot.area(cellX(c0), cellY(c1), 36, 36); }

}  // namespace

TEST(BombSquadEndToEnd, OpensFromTheMenuAndARightClickFlagsACell)
{
    e2e::Game game;
    const e2e::Image menu = game.steadyScreenshot();
    game.click(450, 100);  // the BombSquad logo
    const e2e::Image board = game.screenshotChangedFrom(menu);
    // Sixteen covered cells, all alike.
    for (int c1 = 0; c1 < 4; ++c1) {
        for (int c0 = 0; c0 < 4; ++c0)
            EXPECT_EQ(cellSquare(board, c0, c1), cellSquare(board, 0, 0)) << "cell " << c0 << ", " << c1;
    }

    game.click(cellX(1) + 18, cellY(2) + 18, 3);
    const e2e::Image flagged = game.screenshotChangedFrom(board);
    EXPECT_NE(cellSquare(flagged, 1, 2), cellSquare(board, 1, 2)) << "the flag shows";
    EXPECT_EQ(cellSquare(flagged, 0, 2), cellSquare(board, 0, 2));
    EXPECT_EQ(cellSquare(flagged, 1, 1), cellSquare(board, 1, 1));

    game.click(cellX(1) + 18, cellY(2) + 18, 3);
    const e2e::Image unflagged = game.screenshotChangedFrom(flagged);
    EXPECT_EQ(cellSquare(unflagged, 1, 2), cellSquare(board, 1, 2)) << "a second right-click takes the flag away";
}

TEST(MazeEndToEnd, OpensFromTheMenuAndThePlayerMoves)
{
    e2e::Game game;
    const e2e::Image menu = game.steadyScreenshot();
    game.click(300, 300);  // the Maze logo
    const e2e::Image start = game.screenshotChangedFrom(menu);
    ASSERT_NE(start, menu);

    // The maze is unknown from outside, but the start cell has an open wall
    // towards one of its four neighbours (with wrap, the far column and row
    // are next to it too); a press there moves the player.
    const int neighbours[][2] = {{1, 0}, {0, 1}, {3, 0}, {0, 3}};
    e2e::Image shot = start;
    for (const auto& n : neighbours) {
        game.click(cellX(n[0]) + 18, cellY(n[1]) + 18);
        shot = game.steadyScreenshot();
        if (shot != start)
            break;
    }
    EXPECT_NE(shot, start) << "no press moved the player";
    EXPECT_NE(cellSquare(shot, 0, 0), cellSquare(start, 0, 0)) << "the player left the start cell";
}
