// Presses beside and below the board, where a block of the board would sit
// if it were in play (or past the last block, in the gap before the panel):
// they land on no cell, and the Life and Peg screens, which act on a press
// anywhere on the board, change nothing for them: no cell toggled or taken,
// nothing drawn, no click.
#include <gtest/gtest.h>

#include <vector>

#include "board/Layout.h"
#include "games/life/LifeController.h"
#include "games/peg/PegController.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;
using testing_support::DataDir;
using testing_support::ScreenRecorder;

namespace {

// The board takes 144 px per block and 148 from one block to the next: at
// 2-D one block with its corner at (228, 228), at 3-D four in a row from
// (6, 228), at 4-D four rows of four from (6, 6). The points are worked out
// here from those numbers, 18 px into where a cell would be.
struct OffBoard {
    int dims;
    int x, y;
    const char* where;
};

const OffBoard offBoard[] = {
    {2, 228 + 148 + 18, 228 + 18, "beside: the block right of the board"},
    {2, 228 + 18, 228 + 148 + 18, "below: the block under the board"},
    {2, 228 + 148 + 18, 228 + 148 + 18, "the block beside and below"},
    {2, 228 + 3 * 148 + 18, 228 + 18, "three blocks to the right"},
    {3, 6 + 18, 228 + 148 + 18, "below: the block under the first"},
    {3, 6 + 3 * 148 + 18, 228 + 148 + 18, "below: the block under the last"},
    {3, 6 + 4 * 148, 228 + 18, "beside: past the last block"},
    {4, 6 + 4 * 148, 6 + 18, "beside: past the last column of blocks"},
    {4, 6 + 18, 6 + 4 * 148, "below: past the last row of blocks"},
    {4, 6 + 4 * 148 + 1, 6 + 4 * 148 + 1, "the corner past both"},
};

std::string named(const OffBoard& p)
{
    return std::to_string(p.dims) + "-D at " + std::to_string(p.x) + "," + std::to_string(p.y) + " (" + p.where +
           ")";
}

std::vector<uint32_t> words(const Board& board)
{
    std::vector<uint32_t> out;
    for (CellIndex cell = 0; cell < Board::size; ++cell)
        out.push_back(board.cellAt(cell));
    return out;
}

class OffBoardPress : public testing_support::ScreenTest {
protected:
    // Every cell out of play holds what a press would change: a live cell
    // for Life, a peg in a hole for Peg.
    void fillOutOfPlay(int dims, uint32_t word)
    {
        for (CellIndex cell = CellIndex(cellCount[dims]); cell < Board::size; ++cell)
            board.cellAt(cell) = word;
    }

    Board board;
};

}  // namespace

TEST(OffBoard, APointBesideOrBelowTheBoardIsOnNoCell)
{
    for (const OffBoard& p : offBoard) {
        CellIndex cell = 999;
        EXPECT_FALSE(pixelToCell(unsigned(p.x), unsigned(p.y), p.dims, cell)) << named(p) << " gave cell " << cell;
    }
}

TEST_F(OffBoardPress, LifeTogglesNothingDrawsNothingAndMakesNoSound)
{
    for (const OffBoard& p : offBoard) {
        LifeController life(screen, nullptr, &board, p.dims, 0, true);
        fillOutOfPlay(p.dims, 1);
        const std::vector<uint32_t> before = words(board);
        ScreenRecorder recorder;
        life.mouseEvent(false, p.x, p.y, 1);
        life.mouseEvent(true, p.x, p.y, 1);
        EXPECT_EQ(words(board), before) << named(p);
        EXPECT_TRUE(recorder.events().empty()) << named(p) << ": " << recorder.events().front();
    }
}

TEST_F(OffBoardPress, PegTakesNoPegDrawsNothingAndMakesNoSound)
{
    DataDir data;
    for (const char* image : {"peg.png", "hole.png", "empty.png", "selected.png", "font.png"})
        data.copyShipped(image);
    for (const char* file : {"b2-0w.peg", "b3-0w.peg", "b4-0w.peg"})
        data.copyShipped(file);
    for (const OffBoard& p : offBoard) {
        // No sound: a click is then a pause of 250 ms, which the recorder sees.
        PegController peg(screen, nullptr, &board, p.dims, 0, true);
        fillOutOfPlay(p.dims, pegHoleBit | pegPegBit);
        const std::vector<uint32_t> before = words(board);
        const int pegs = peg.model->pegCount;
        ScreenRecorder recorder;
        for (int button : {1, 3}) {
            peg.mouseEvent(false, p.x, p.y, button);
            peg.mouseEvent(true, p.x, p.y, button);
        }
        EXPECT_EQ(words(board), before) << named(p);
        EXPECT_TRUE(peg.model->starting) << named(p) << ": the first peg was taken";
        EXPECT_EQ(peg.model->pegCount, pegs) << named(p);
        EXPECT_TRUE(recorder.events().empty()) << named(p) << ": " << recorder.events().front();
    }
}
