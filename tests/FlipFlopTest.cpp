// FlipFlop: set-up from the press table, flips with and without wrap, moves
// and the single victory; the screen on the dummy driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "board/Layout.h"
#include "games/flipflop/FlipFlopController.h"
#include "games/flipflop/FlipFlopModel.h"
#include "media/Video.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;
using testing_support::RecordingView;

namespace {

// The cells set-up presses for a seed, worked out by taking the r-th of the
// cells still free from a shrinking list.
std::vector<CellIndex> setUpPresses(unsigned seed, int dims, int level)
{
    // Reseeding restarts the global rand sequence, and the draws below advance it. A caller that
    // wants a model to pick the same cells must seed again with the same value before building it.
    std::srand(seed);
    std::vector<CellIndex> free;
    for (CellIndex c = 0; c < CellIndex(cellCount[dims]); ++c)
        free.push_back(c);
    std::vector<CellIndex> chosen;
    for (int i = 0; i < pressCount[dims * 3 + level]; ++i) {
        // The remainder always indexes a cell still in the list, and erasing that cell keeps the
        // presses distinct. For 2 dimensions at level 0 the three draws are taken modulo 16, 15
        // and 14.
        const unsigned r = unsigned(std::rand()) % free.size();
        chosen.push_back(free[r]);
        free.erase(free.begin() + r);
    }
    return chosen;
}

// A cell's neighbours worked out from its coordinates, two bits per axis:
// along each axis in play the cell one step up, then the one a step down;
// with wrap a step off an edge comes round to the other edge, without it is
// no neighbour.
std::vector<CellIndex> neighbourList(CellIndex cell, int dims, bool wrap)
{
    std::vector<CellIndex> out;
    // Cell 5 on a 2-dimensional board has coordinate 1 on both axes: axis 0 gives 6 then 4, axis 1
    // gives 9 then 1. The order matters, because the screen test compares repaints with it.
    for (int axis = 0; axis < dims; ++axis) {
        const unsigned shift = 2 * unsigned(axis);
        const int at = int((cell >> shift) & 3);
        for (int to : {at + 1, at - 1}) {
            if ((to < 0 || to > 3) && !wrap)
                continue;
            // Clears the axis's two bits and puts the new coordinate there. The mask does the
            // wrapping: 4 becomes 0 and -1 becomes 3, so with wrap cell 0 has neighbours 1, 3, 4
            // and 12 in two dimensions.
            out.push_back((cell & ~(3u << shift)) | (unsigned(to & 3) << shift));
        }
    }
    return out;
}

// The board those presses leave: each flips a cell and its neighbours.
std::vector<uint32_t> pressedBoard(const std::vector<CellIndex>& presses, int dims, bool wrap)
{
    // Sized for the largest board, so cells outside the dimensions in play stay 0 and can be
    // compared too.
    std::vector<uint32_t> words(256, 0);
    for (CellIndex p : presses) {
        // Each flip is an exclusive or, so a cell reached by an even number of presses ends dark
        // and the order of the presses has no effect on the result.
        words[p] ^= 1;
        for (CellIndex n : neighbourList(p, dims, wrap))
            words[n] ^= 1;
    }
    return words;
}

}  // namespace

TEST(FlipFlopModel, SetUpPressesDistinctCellsFromTheTable)
{
    // Three levels for each number of dimensions, indexed by dims * 3 + level: 3 dimensions at
    // level 1 is entry 10, which is 8 presses.
    const int expected[15] = {0, 0, 0, 1, 2, 3, 3, 5, 8, 5, 8, 12, 8, 16, 32};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(pressCount[i], expected[i]);

    for (int dims = 2; dims <= 4; ++dims) {
        for (int level = 0; level <= 2; ++level) {
            for (bool wrap : {false, true}) {
                for (unsigned seed : {1u, 77u, 4242u}) {
                    const std::vector<CellIndex> presses = setUpPresses(seed, dims, level);
                    // The value that follows the last set-up draw. The model is built from the
                    // same seed below, and if it drew once more or once less, its next rand would
                    // not match this one.
                    const int afterDraws = std::rand();
                    Board board;
                    // Starts from a board full of non-zero words, so the cell-by-cell comparison
                    // also shows that the constructor clears what an earlier game left, including
                    // cells beyond the dimensions in play.
                    board.fillBoard(0xFFFF);
                    std::srand(seed);
                    FlipFlopModel model(&board, dims, level, wrap, nullptr);
                    EXPECT_EQ(std::rand(), afterDraws) << "one draw per press, nothing more";
                    EXPECT_EQ(model.par, pressCount[dims * 3 + level]);
                    EXPECT_EQ(model.moves, 0);
                    EXPECT_FALSE(model.won);
                    const std::vector<uint32_t> words = pressedBoard(presses, dims, wrap);
                    int lit = 0;
                    for (CellIndex c = 0; c < 256; ++c) {
                        ASSERT_EQ(board.cellAt(c), words[c]) << "dims " << dims << " level " << level << " cell " << c;
                        lit += int(words[c]);
                    }
                    EXPECT_EQ(model.litCount, lit);
                }
            }
        }
    }
}

// With wrap a press flips 1 + 2 * dims cells. Without it, each axis on which the cell sits at an
// edge loses one: cell 1 in two dimensions is at an edge on one axis only, so 5 becomes 4, while
// corner 15 gives 3.
TEST(FlipFlopModel, APressFlipsTheCellAndItsNeighbours)
{
    struct Case {
        int dims;
        bool wrap;
        CellIndex cell;
        size_t flipped;
    } cases[] = {
        {2, true, 0, 5},   {2, true, 5, 5},    {3, true, 63, 7},   {4, true, 100, 9},
        {2, false, 0, 3},  {2, false, 15, 3},  {2, false, 5, 5},   {2, false, 1, 4},
        {3, false, 0, 4},  {4, false, 0, 5},   {4, false, 85, 9},
    };
    for (const Case& c : cases) {
        Board board;
        RecordingView view(&board, c.dims, 0, c.wrap);
        FlipFlopModel model(&board, c.dims, 0, c.wrap, &view);
        // A copy of the board after set-up, against which the flips are counted once the press has
        // been made.
        const Board before = board;
        // Drops whatever was recorded while the model was set up, so that the first recorded call
        // is the press's own.
        view.calls.clear();
        model.press(c.cell, true);
        const std::vector<std::string> draws = view.only("drawCell");
        EXPECT_EQ(draws.size(), c.flipped) << "cell " << c.cell;
        EXPECT_EQ(view.calls.front(), "click");
        EXPECT_EQ(draws.front(), "drawCell " + std::to_string(c.cell)) << "the pressed cell first";
        // Equal sizes mean no cell was drawn twice. Together with the loop below, which looks up
        // each changed cell among the draws, and the matching counts, this shows that the cells
        // drawn are exactly the cells changed.
        std::set<std::string> distinct(draws.begin(), draws.end());
        EXPECT_EQ(distinct.size(), draws.size());
        int changed = 0;
        for (CellIndex i = 0; i < 256; ++i) {
            if (board.cellAt(i) != before.cellAt(i)) {
                ++changed;
                EXPECT_EQ(distinct.count("drawCell " + std::to_string(i)), 1u);
            }
        }
        EXPECT_EQ(size_t(changed), c.flipped);
    }
}

// Pressing the set-up cells a second time cancels them, since two flips of the same cells restore
// them. The seeds give 8 presses at 3 dimensions and level 1, so with the wasted pair the victory
// reports 10 moves against a par of 8.
TEST(FlipFlopModel, UndoingTheSetUpWinsOnceWithMovesAndPar)
{
    for (unsigned seed : {3u, 9u, 12345u}) {
        const std::vector<CellIndex> presses = setUpPresses(seed, 3, 1);
        Board board;
        RecordingView view(&board, 3, 1, true);
        std::srand(seed);
        FlipFlopModel model(&board, 3, 1, true, &view);
        view.calls.clear();
        // A wasted pair of presses first: both count as moves.
        model.press(0, true);
        model.press(0, true);
        for (CellIndex p : presses)
            model.press(p, true);
        // Reports the failure and goes on to the next seed, where a fatal assertion would end the
        // whole test.
        if (model.litCount != 0 || !model.won) {
            ADD_FAILURE() << "the board should be dark";
            continue;
        }
        const std::vector<std::string> wins = view.only("showVictory");
        ASSERT_EQ(wins.size(), 1u);
        // The victory has to be the last call, after the draws of the winning press.
        EXPECT_EQ(view.calls.back(), "showVictory " + std::to_string(presses.size() + 2) + " 8");

        // After the victory presses still flip but count nothing more.
        model.press(5, true);
        model.press(5, true);
        // The pair of presses on cell 5 makes the board dark a second time, yet the moves stay
        // frozen and no second victory is shown.
        EXPECT_EQ(model.moves, int(presses.size() + 2));
        EXPECT_EQ(view.only("showVictory").size(), 1u);
        EXPECT_EQ(model.litCount, 0);
    }
}

TEST(FlipFlopModel, PlaysTheSameWithoutAView)
{
    Board withView, without;
    RecordingView view(&withView, 4, 2, false);
    // Both models are built from the same seed, so they start from identical boards and any later
    // difference comes from the view being absent.
    std::srand(5);
    FlipFlopModel a(&withView, 4, 2, false, &view);
    std::srand(5);
    FlipFlopModel b(&without, 4, 2, false, nullptr);
    for (CellIndex c : {0u, 17u, 255u, 100u}) {
        a.press(c, true);
        b.press(c, true);
    }
    for (CellIndex i = 0; i < 256; ++i)
        ASSERT_EQ(withView.cellAt(i), without.cellAt(i));
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.litCount, b.litCount);
}

// A cell out of range must be turned away before the board is touched: no click, no draw, no move
// counted. Otherwise 261 would flip cell 5 through the index mask.
TEST(FlipFlopModel, IgnoresCellsAndSettingsOutOfRange)
{
    Board board;
    RecordingView view(&board);
    std::srand(4);
    FlipFlopModel model(&board, 2, 0, true, &view);
    const Board before = board;
    const int32_t lit = model.litCount;
    view.calls.clear();
    // 16 is the first cell past a 2-dimensional board; 261 is cell 5 once
    // the board's index mask has cut it.
    for (CellIndex cell : {16u, 255u, 261u})
        model.press(cell, true);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(model.moves, 0);
    EXPECT_EQ(model.litCount, lit);
    for (CellIndex cell = 0; cell < Board::size; ++cell)
        ASSERT_EQ(board.cellAt(cell), before.cellAt(cell)) << "cell " << cell;

    // Settings the panel cannot give are taken as the nearest it can.
    FlipFlopModel tooBig(&board, 9, 7, false, nullptr);
    // 9 dimensions and level 7 become 4 and 2, which is table entry 14 and so a par of 32.
    // Negative values become 0, where par is 0 and the board starts dark.
    EXPECT_EQ(tooBig.dims, 4);
    EXPECT_EQ(tooBig.level, 2);
    EXPECT_EQ(tooBig.par, 32);
    FlipFlopModel negative(&board, -1, -3, false, nullptr);
    EXPECT_EQ(negative.dims, 0);
    EXPECT_EQ(negative.par, 0);
    negative.press(0, true);
    // Only cell 0 is in play here, so this press lights it, while the press on cell 1 below is
    // ignored.
    EXPECT_EQ(board.cellAt(0), 1u) << "the one cell of a board without dimensions";
    negative.press(1, true);
    EXPECT_EQ(board.cellAt(1), 0u);
}

namespace {

// Drives a real controller on the test screen and judges what it painted by checksums of screen
// areas. The board belongs to the fixture and so outlives the controllers, which are locals of the
// tests and are given a pointer to it.
class FlipFlopScreen : public testing_support::ScreenTest {
protected:
    // Checksums of every cell square in play.
    std::vector<uint64_t> squares(int dims) const
    {
        std::vector<uint64_t> out;
        for (CellIndex c = 0; c < CellIndex(cellCount[dims]); ++c) {
            const Pixel p = cellToPixel(c, dims);
            out.push_back(area(p.x, p.y, cellPitch, cellPitch));
        }
        return out;
    }
    void panelClick(FlipFlopController& game, int button)
    {
        // Sends a press and then a release two pixels inside the button's corner. The first
        // argument of mouseEvent is false for a press and true for a release.
        const ButtonRect& r = panelButtons[button];
        game.mouseEvent(false, r.x + 2, r.y + 2, 1);
        game.mouseEvent(true, r.x + 2, r.y + 2, 1);
    }
    Board board;
};

}  // namespace

TEST_F(FlipFlopScreen, APressRepaintsExactlyTheFlippedSquares)
{
    Sound* silent = nullptr;
    FlipFlopController game(screen, silent, &board, 2, 0, false);
    // The expected cells are written out by hand for a board without wrap: 5 is an inner cell with
    // four neighbours, while 0 and 15 are opposite corners with two each.
    struct Case {
        CellIndex cell;
        std::set<CellIndex> flipped;
    } cases[] = {{5, {5, 6, 4, 9, 1}}, {0, {0, 1, 4}}, {15, {15, 14, 11}}};
    for (const Case& c : cases) {
        const std::vector<uint64_t> before = squares(2);
        // The strip to the left of the cells, checked again after the press to catch painting
        // outside the board's squares.
        const uint64_t outside = area(0, 0, 228, 600);
        const Pixel p = cellToPixel(c.cell, 2);
        game.mouseEvent(false, p.x + 10, p.y + 30, 1);
        const std::vector<uint64_t> after = squares(2);
        // Compared in both directions: a flipped square must look different, and a square that was
        // not flipped must keep its checksum.
        for (CellIndex i = 0; i < 16; ++i)
            EXPECT_EQ(after[i] != before[i], c.flipped.count(i) == 1) << "cell " << i;
        EXPECT_EQ(area(0, 0, 228, 600), outside);
    }
}

TEST_F(FlipFlopScreen, EveryButtonPressesAndReleasesDoNothing)
{
    FlipFlopController game(screen, nullptr, &board, 2, 0, true);
    const Pixel p = cellToPixel(6, 2);
    int moves = 0;
    // Any mouse button presses a cell, including 4, which SDL 1.2 uses for the wheel. The counter
    // goes up on the press alone, so the release that follows must leave it as it is.
    for (int button : {1, 2, 3, 4}) {
        game.mouseEvent(false, p.x + 1, p.y + 1, button);
        EXPECT_EQ(game.model->moves, ++moves) << "button " << button;
        game.mouseEvent(true, p.x + 1, p.y + 1, button);
        EXPECT_EQ(game.model->moves, moves);
    }
    // Off the cells: outside the block, and on the panel away from buttons.
    game.mouseEvent(false, 100, 100, 1);
    game.mouseEvent(false, 620, 400, 1);
    EXPECT_EQ(game.model->moves, moves);
}

TEST_F(FlipFlopScreen, SettingsInForceKeepTheGameNewGameAlwaysStartsOne)
{
    // A new game draws its presses from rand: watch the sequence.
    std::srand(99);
    // Which value rand returns next tells how many draws were made since seeding: sequence[0]
    // means none, sequence[3] means three.
    std::vector<int> sequence;
    for (int i = 0; i < 10; ++i)
        sequence.push_back(std::rand());

    FlipFlopController game(screen, nullptr, &board, 2, 0, true);
    // Seeded after the controller is built, because its own set-up draws would otherwise use up
    // the start of the sequence.
    std::srand(99);
    // One counted move serves as a marker, since a new game would put the count back to 0. Buttons
    // 0 and 3 ask for the 2 dimensions and level 0 already in force.
    game.model->press(3, true);
    for (int button : {0, 3}) {
        panelClick(game, button);
        EXPECT_EQ(game.model->moves, 1) << "button " << button;
    }
    game.setWrap(true);
    game.setLevel(0);
    game.setDimensions(2);
    EXPECT_EQ(game.model->moves, 1);
    EXPECT_EQ(std::rand(), sequence[0]) << "no new game drew presses";

    // Seeds again because the check above has itself taken a value from the sequence.
    std::srand(99);
    panelClick(game, 7);
    EXPECT_EQ(game.model->moves, 0);
    EXPECT_EQ(std::rand(), sequence[3]) << "the new game drew its 3 presses";

    // Button 4 changes the level from 0 to 1, which does start a new game; table entry 7 gives it
    // a par of 5.
    panelClick(game, 4);
    EXPECT_EQ(game.model->level, 1);
    EXPECT_EQ(game.model->par, 5);
}

TEST_F(FlipFlopScreen, MoreDimensionsShowMoreCells)
{
    FlipFlopController game(screen, nullptr, &board, 2, 0, true);
    SDL_Surface* on = loadImage("on.png");
    SDL_Surface* off = loadImage("off.png");
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    // What a lit and a dark square look like on black.
    SDL_FillRect(screen, nullptr, 0);
    blitAt(on, screen, 0, 0);
    blitAt(off, screen, 40, 0);
    const uint64_t litLook = area(0, 0, 36, 36), darkLook = area(40, 0, 36, 36);
    freeImage(on);
    freeImage(off);

    for (int button : {1, 2}) {
        panelClick(game, button);
        // Button 1 selects 3 dimensions and button 2 selects 4, giving 64 and then 256 squares to
        // compare with the board.
        const int dims = button + 2;
        ASSERT_EQ(game.model->dims, dims);
        const std::vector<uint64_t> shown = squares(dims);
        ASSERT_EQ(shown.size(), size_t(cellCount[dims]));
        for (CellIndex c = 0; c < shown.size(); ++c)
            EXPECT_EQ(shown[c], board.cellAt(c) ? litLook : darkLook) << "dims " << dims << " cell " << c;
    }
}

// Without sound a press first clicks for 250 ms, then shows the pressed
// square and its neighbours' in the board's neighbour order (axis by axis,
// the step up first). The winning press then shows the victory picture for
// 5000 ms and the board again (the panel is shown as it is); after the
// victory a press still clicks and shows what it flipped.
TEST_F(FlipFlopScreen, APressClicksThenShowsItsSquaresInNeighbourOrder)
{
    // Inside this test the name hides the fixture's checksum method: here it builds the update
    // events expected for a list of cells, in the order given.
    auto squares = [](std::vector<CellIndex> cells) {
        std::vector<std::string> out;
        for (CellIndex c : cells) {
            const Pixel p = cellToPixel(c, 2);
            out.push_back("update " + std::to_string(p.x) + " " + std::to_string(p.y) + " 36 36");
        }
        return out;
    };
    auto flipped = [](CellIndex cell) {
        std::vector<CellIndex> cells{cell};
        for (CellIndex n : neighbourList(cell, 2, false))
            cells.push_back(n);
        return cells;
    };
    const std::vector<CellIndex> presses = setUpPresses(21, 2, 0);
    std::srand(21);
    FlipFlopController game(screen, nullptr, &board, 2, 0, false);
    // The picture must have loaded, because its width and height are read below to work out the
    // expected update.
    ASSERT_NE(game.view.victory, nullptr);
    std::vector<std::string> pressFive = {"delay 250"};
    for (const std::string& u : squares({5, 6, 4, 9, 1}))
        pressFive.push_back(u);

    testing_support::ScreenRecorder seen;
    // The second press on cell 5 undoes the first, which leaves the set-up board as it was, so
    // that repeating the set-up presses still wins.
    for (int twice = 0; twice < 2; ++twice) {
        seen.clear();
        game.mouseEvent(false, cellToPixel(5, 2).x + 3, cellToPixel(5, 2).y + 3, 1);
        EXPECT_EQ(seen.events(), pressFive);
    }
    // Repeats all the set-up presses but the last, leaving the winning press to be recorded alone.
    // Writing i + 1 on the left avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < presses.size(); ++i)
        game.model->press(presses[i], true);
    ASSERT_FALSE(game.model->won);

    seen.clear();
    game.model->press(presses.back(), true);
    ASSERT_TRUE(game.model->won);
    std::vector<std::string> winning = {"delay 250"};
    for (const std::string& u : squares(flipped(presses.back())))
        winning.push_back(u);
    const SDL_Surface* v = game.view.victory;
    // The picture is centred in the 600 by 600 board area: one 400 wide would start at x = 100.
    winning.push_back("update " + std::to_string((600 - v->w) / 2) + " " + std::to_string((600 - v->h) / 2) + " " +
                      std::to_string(v->w) + " " + std::to_string(v->h));
    winning.push_back("delay 5000");
    winning.push_back("update 0 0 600 600");
    EXPECT_EQ(seen.events(), winning);

    seen.clear();
    game.mouseEvent(false, cellToPixel(5, 2).x + 3, cellToPixel(5, 2).y + 3, 1);
    // The same events as before the win, so there is no second victory picture and no second 5000
    // ms pause.
    EXPECT_EQ(seen.events(), pressFive) << "after the victory";
}
