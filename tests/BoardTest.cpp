// Cell numbering, neighbourhoods and the cell/pixel mapping.
#include <gtest/gtest.h>

#include <vector>

#include "board/Board.h"
#include "board/Layout.h"

using namespace Morvath_Zendrel;

namespace {

// Copies the filled part of the fixed array into a vector, so that a test can compare the number
// of neighbours and their order with a single ==.
std::vector<CellIndex> neighbourList(CellIndex cell, unsigned dims, bool wrap)
{
    CellIndex out[maxNeighbours];
    const unsigned n = neighbours(out, cell, dims, wrap);
    return std::vector<CellIndex>(out, out + n);
}

}  // namespace

TEST(Board, StartsClearedAndFills)
{
    Board board;
    for (CellIndex i = 0; i < Board::size; ++i)
        EXPECT_EQ(board.cellAt(i), 0u);
    board.fillBoard(0xABCD);
    EXPECT_EQ(board.cellAt(0), 0xABCDu);
    EXPECT_EQ(board.cellAt(255), 0xABCDu);
    // Each axis takes two bits of the index, so x 1 and y 2 pack to 1 + 2 * 4 = 9.
    board.cellAt(Coords{{1, 2, 0, 0}}) = 7;
    EXPECT_EQ(board.cellAt(9), 7u);
}

TEST(Board, AnIndexPastTheBoardIsMaskedIntoIt)
{
    Board board;
    for (CellIndex i = 0; i < Board::size; ++i)
        board.cellAt(i) = i;
    // The const reference picks the const overload of cellAt, so the loop below checks the masking
    // in both overloads. An index keeps its low eight bits: 261 - 256 = 5, and 0xFFFFFFFF becomes
    // 255.
    const Board& seen = board;
    struct Case {
        CellIndex index;
        uint32_t word;
    } cases[] = {{256, 0}, {261, 5}, {511, 255}, {0xFFFFFFFFu, 255}, {272, 16}};
    for (const Case& c : cases) {
        EXPECT_EQ(seen.cellAt(c.index), c.word) << c.index;
        EXPECT_EQ(board.cellAt(c.index), c.word) << c.index;
    }
    // A write is masked like a read: 261 lands on cell 5 and leaves the other cells with their own
    // numbers, which the last check relies on for cell 1.
    board.cellAt(261) = 999;
    EXPECT_EQ(board.cellAt(5), 999u);
    EXPECT_EQ(board.cellAt(Coords{{1, 0, 0, 4}}), 1u) << "packed to 257, masked to 1";
}

TEST(Board, PackAndUnpack)
{
    struct Case {
        Coords coords;
        CellIndex index;
    } cases[] = {
        {{{0, 0, 0, 0}}, 0}, {{{3, 3, 3, 3}}, 255}, {{{1, 2, 0, 0}}, 9},
        {{{0, 0, 1, 0}}, 16}, {{{0, 0, 0, 1}}, 64}, {{{2, 1, 3, 2}}, 2 + 4 + 48 + 128},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(packCoords(c.coords), c.index);
        const Coords back = unpackIndex(c.index);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(back.c[i], c.coords.c[i]) << "index " << c.index << " axis " << i;
    }
    // The round trip over all 256 indices shows that no two of them unpack to the same
    // coordinates.
    for (CellIndex i = 0; i < 256; ++i)
        EXPECT_EQ(packCoords(unpackIndex(i)), i);
}

// The order matters as well as the set: axis by axis, the step up before the step down. Cell 15 is
// (3, 3), so with wrap its step up in x comes round to 12, then 14 below it, then 3 and 11 along
// y. Without wrap the steps off the edge are left out.
TEST(Board, NeighboursInOrder)
{
    struct Case {
        CellIndex cell;
        unsigned dims;
        bool wrap;
        std::vector<CellIndex> expected;
    } cases[] = {
        {0, 2, false, {1, 4}},
        {0, 2, true, {1, 3, 4, 12}},
        {5, 2, false, {6, 4, 9, 1}},
        {0, 3, false, {1, 4, 16}},
        {15, 2, false, {14, 11}},
        {15, 2, true, {12, 14, 3, 11}},
        {0, 4, true, {1, 3, 4, 12, 16, 48, 64, 192}},
        {255, 4, false, {254, 251, 239, 191}},
        {3, 1, true, {0, 2}},
        {0, 0, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(neighbourList(c.cell, c.dims, c.wrap), c.expected) << "cell " << c.cell << " dims " << c.dims
                                                                      << " wrap " << c.wrap;
}

TEST(Board, NeighbourCountsOverEveryCell)
{
    for (unsigned dims = 2; dims <= 4; ++dims) {
        for (CellIndex cell = 0; cell < CellIndex(cellCount[dims]); ++cell) {
            // A side is four cells long, so with wrap the steps up and down end on different cells
            // and every axis gives two. Without wrap an edge takes away at most one of the two,
            // which leaves between dims and 2 * dims.
            EXPECT_EQ(neighbourList(cell, dims, true).size(), 2 * dims);
            const auto list = neighbourList(cell, dims, false);
            EXPECT_GE(list.size(), dims);
            EXPECT_LE(list.size(), 2 * dims);
            for (CellIndex n : list) {
                EXPECT_LT(n, CellIndex(cellCount[dims])) << "neighbour outside the cells in play";
                unsigned axis = 9;
                bool forward;
                EXPECT_TRUE(axisBetween(unpackIndex(cell), unpackIndex(n), false, axis, forward));
            }
        }
    }
}

// The cells need not be adjacent, they must differ on exactly one axis. From 0 to 3 is forward
// without wrap, but backward with it, since 3 is then one step down from 0. Two cells apart with
// wrap counts as backward.
TEST(Board, AxisBetween)
{
    struct Case {
        Coords a, b;
        bool wrap;
        bool result;
        unsigned axis;
        bool forward;
    } cases[] = {
        {{{0, 0, 0, 0}}, {{3, 0, 0, 0}}, false, true, 0, true},
        {{{0, 0, 0, 0}}, {{3, 0, 0, 0}}, true, true, 0, false},
        {{{3, 0, 0, 0}}, {{0, 0, 0, 0}}, false, true, 0, false},
        {{{3, 0, 0, 0}}, {{0, 0, 0, 0}}, true, true, 0, true},
        {{{0, 1, 2, 0}}, {{0, 1, 2, 2}}, true, true, 3, false},
        {{{0, 1, 2, 0}}, {{0, 1, 2, 1}}, true, true, 3, true},
        {{{1, 1, 0, 0}}, {{2, 2, 0, 0}}, false, false, 99, true},
        {{{1, 1, 0, 0}}, {{1, 1, 0, 0}}, false, false, 99, true},
    };
    for (const Case& c : cases) {
        unsigned axis = 99;
        // Starts as false so that the true expected of the failing cases proves that the call sets
        // it even when it returns false.
        bool forward = false;
        EXPECT_EQ(axisBetween(c.a, c.b, c.wrap, axis, forward), c.result);
        EXPECT_EQ(forward, c.forward);
        if (c.result) {
            EXPECT_EQ(axis, c.axis);
        }
        if (packCoords(c.a) == packCoords(c.b)) {
            EXPECT_EQ(axis, 99u) << "equal cells leave the axis alone";
        }
    }
}

// A cell is 36 pixels wide, so four of them from 228 end at 371 and 372 is already outside. With
// more dimensions the 4x4 blocks repeat every 148 pixels, 144 of cells and a gap of 4, which is
// why 150 misses and 154 is the first pixel of cell 16.
TEST(Layout, PixelToCell)
{
    struct Case {
        unsigned x, y;
        int dims;
        bool onCell;
        CellIndex cell;
    } cases[] = {
        {228, 228, 2, true, 0},   {371, 371, 2, true, 15},  {372, 228, 2, false, 0},
        {227, 228, 2, false, 0},  {300, 227, 2, false, 0},  {264, 228, 2, true, 1},
        {154, 228, 3, true, 16},  {150, 228, 3, false, 0},  {300, 380, 3, false, 0},
        {593, 593, 4, true, 255}, {594, 6, 4, false, 0},    {6, 6, 4, true, 0},
        {5, 6, 4, false, 0},      {6, 5, 4, false, 0},      {600, 300, 4, false, 0},
        {799, 599, 2, false, 0},  {650, 228, 3, false, 0},  {154 + 148, 228 + 36, 3, true, 32 + 4},
    };
    for (const Case& c : cases) {
        CellIndex cell = 999;
        EXPECT_EQ(pixelToCell(c.x, c.y, c.dims, cell), c.onCell) << c.x << "," << c.y << " dims " << c.dims;
        if (c.onCell) {
            EXPECT_EQ(cell, c.cell) << c.x << "," << c.y;
        }
    }
}

TEST(Layout, EveryPixelOfACellMapsBack)
{
    for (int dims = 2; dims <= 4; ++dims) {
        for (CellIndex cell = 0; cell < CellIndex(cellCount[dims]); ++cell) {
            const Pixel p = cellToPixel(cell, dims);
            // The offsets 0 and 35 are the first and last pixel of a cell, where an error of one
            // would show; the middle one lies inside.
            for (int dy : {0, 17, 35}) {
                for (int dx : {0, 20, 35}) {
                    CellIndex back = 999;
                    ASSERT_TRUE(pixelToCell(p.x + dx, p.y + dy, dims, back));
                    EXPECT_EQ(back, cell);
                }
            }
        }
    }
    // The last cell is three blocks and three cells from the margin: 6 + 3 * 148 + 3 * 36 = 558.
    const Pixel last = cellToPixel(255, 4);
    EXPECT_EQ(last.x, 558);
    EXPECT_EQ(last.y, 558);
}
