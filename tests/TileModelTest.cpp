// Tile's rules: the scramble, the slides with and without wrap, the victory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "games/tile/TileModel.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::RecordingView;

namespace {

// Larger than any tile number, so a cell still holding it was not written by the model.
constexpr uint32_t untouched = 0xDEADBEEF;

uint32_t activeCells(int dims) { return uint32_t(cellCount[dims]); }

// Parity of the permutation held in cells 0..n-1, by counting cycles.
bool isEven(const Board& board, uint32_t n)
{
    // Words in the first n cells must be below n, since they index seen; the scramble test asserts
    // that before it calls this.
    std::vector<bool> seen(n, false);
    uint32_t transpositions = 0;
    for (uint32_t start = 0; start < n; ++start) {
        uint32_t length = 0;
        for (uint32_t i = start; !seen[i]; i = board.cellAt(i)) {
            seen[i] = true;
            ++length;
        }
        // A cycle of L cells takes L - 1 exchanges: words 1, 2, 0, 3 form cycles of 3 and 1, so 2
        // exchanges, which is even. A start already seen has length 0 and must be skipped, or the
        // unsigned subtraction would wrap and spoil the parity.
        if (length > 0)
            transpositions += length - 1;
    }
    return transpositions % 2 == 0;
}

// Puts every tile home, then exchanges the gap with the tile in cell gap.
void arrange(TileModel& model, CellIndex gap)
{
    const uint32_t n = activeCells(model.dims);
    for (uint32_t i = 0; i < n; ++i)
        model.board->cellAt(i) = i;
    // With 16 cells and gap 4, cell 15 gets tile 4 and cell 4 gets 15, the gap's word. With gap n
    // - 1 both writes store n - 1 in the last cell, which leaves the solved arrangement.
    model.board->cellAt(n - 1) = gap;
    model.board->cellAt(gap) = n - 1;
    // The model keeps the gap's place apart from the board, so both must be set together; moves
    // and won stay as they were.
    model.gap = gap;
}

// Coordinates left out are 0. Steps along the axes are 1, 4, 16 and 64 cells, so (1, 2, 3) is 1 +
// 8 + 48 = 57.
CellIndex cellOf(uint32_t c0, uint32_t c1, uint32_t c2 = 0, uint32_t c3 = 0) { return packCoords({{c0, c1, c2, c3}}); }

}  // namespace

TEST(TileModel, ScrambleIsAnEvenPermutationWithTheGapHomeAndDrawsTwoNumbersPerExchange)
{
    // Rows are dimensions, columns levels. The counts are even, and 0 dimensions leave nothing to
    // exchange.
    const int32_t expectedSwaps[5][3] = {{0, 0, 0}, {2, 4, 8}, {2, 4, 8}, {2, 4, 8}, {2, 4, 8}};
    for (int dims = 0; dims <= 4; ++dims) {
        for (int level = 0; level <= 2; ++level) {
            ASSERT_EQ(swapCount[dims * 3 + level], expectedSwaps[dims][level]) << dims << "/" << level;
            const uint32_t n = activeCells(dims);
            // Gathered over all the seeds, because a single scramble may end where it began: two
            // exchanges of the same pair cancel out.
            bool everScrambled = false;
            for (unsigned seed = 1; seed <= 60; ++seed) {
                SCOPED_TRACE("dims " + std::to_string(dims) + " level " + std::to_string(level) + " seed " +
                             std::to_string(seed));
                Board board;
                board.fillBoard(untouched);
                std::srand(seed);
                TileModel model(&board, dims, level, true, nullptr);
                // The first number the scramble left unused. Replaying the seed and skipping two
                // numbers per exchange must lead to the same one: at level 2, 8 exchanges use 16
                // numbers and the 17th is compared.
                const int next = std::rand();

                std::srand(seed);
                for (int k = 0; k < 2 * expectedSwaps[dims][level]; ++k)
                    std::rand();
                EXPECT_EQ(next, std::rand()) << "the scramble drew another count of numbers";

                EXPECT_EQ(model.gap, n - 1);
                EXPECT_EQ(board.cellAt(n - 1), n - 1);
                EXPECT_EQ(model.moves, 0);
                EXPECT_FALSE(model.won);
                std::vector<int> count(n, 0);
                for (uint32_t i = 0; i < n; ++i) {
                    // Has to stop the test here, since the word is used as an index into count and
                    // later in isEven.
                    ASSERT_LT(board.cellAt(i), n);
                    ++count[board.cellAt(i)];
                    if (board.cellAt(i) != i)
                        everScrambled = true;
                }
                for (uint32_t t = 0; t < n; ++t)
                    EXPECT_EQ(count[t], 1) << "tile " << t;
                // A one-step slide is one exchange and changes the gap's coordinate sum by 1 or,
                // across an edge, by 3. A gap back home has therefore made an even number of
                // exchanges, and an odd scramble could not be solved.
                EXPECT_TRUE(isEven(board, n));
                for (uint32_t i = n; i < Board::size; ++i)
                    ASSERT_EQ(board.cellAt(i), untouched) << "cell " << i << " is outside the game";
            }
            EXPECT_EQ(everScrambled, expectedSwaps[dims][level] > 0);
        }
    }
}

TEST(TileModel, ScrambleExchangesTheCellsDrawnFirstAThenBMovedPastA)
{
    // Each exchange draws a from the n - 1 tiles, then b from the n - 2
    // others, b counted past a; worked out here on a plain list.
    for (int dims = 1; dims <= 4; ++dims) {
        for (int level = 0; level <= 2; ++level) {
            const uint32_t n = activeCells(dims);
            const int exchanges = 2 << level;
            for (unsigned seed : {1u, 7u, 20011116u}) {
                std::srand(seed);
                std::vector<uint32_t> expected(n);
                for (uint32_t i = 0; i < n; ++i)
                    expected[i] = i;
                for (int k = 0; k < exchanges; ++k) {
                    const uint32_t a = uint32_t(std::rand()) % (n - 1);
                    const uint32_t drawn = uint32_t(std::rand()) % (n - 2);
                    // With 16 cells a is 0 to 14 and drawn 0 to 13. For a = 5, drawn 4 stays 4,
                    // while 5 becomes 6 and 13 becomes 14, so b differs from a and the gap in cell
                    // 15 is not exchanged.
                    const uint32_t b = drawn < a ? drawn : drawn + 1;
                    std::swap(expected[a], expected[b]);
                }

                // The same seed again, so that the model draws the numbers the list was worked out
                // from.
                std::srand(seed);
                Board board;
                TileModel model(&board, dims, level, true, nullptr);
                std::vector<uint32_t> arranged(n);
                for (uint32_t i = 0; i < n; ++i)
                    arranged[i] = board.cellAt(i);
                EXPECT_EQ(arranged, expected) << dims << "-D, level " << level << ", seed " << seed;
            }
        }
    }
}

TEST(TileModel, SetUpSyncsThePanelThenRedraws)
{
    Board board;
    // Put out before the model is made, so that lights found on afterwards were set by the model's
    // set-up and not by the view's own constructor.
    RecordingView view(&board, 3, 2, false);
    for (bool& l : view.lit)
        l = false;
    TileModel model(&board, 3, 2, false, &view);
    EXPECT_EQ(view.calls, std::vector<std::string>{"redraw"});
    EXPECT_TRUE(view.lit[1]);
    EXPECT_TRUE(view.lit[5]);
    EXPECT_FALSE(view.lit[6]);
}

TEST(TileModel, SlidesMoveTheTilesBetweenThePressAndTheGap)
{
    // Every case starts from arrange, so a cell's word is its own index except in the gap and the
    // last cell.
    struct Case {
        const char* name;
        int dims;
        bool wrap;
        CellIndex gap;
        CellIndex press;
        // Words of the cells the slide passes through, after it; every other
        // cell keeps its word.
        std::vector<std::pair<CellIndex, uint32_t>> after;
        std::vector<std::string> calls;
    };
    // In the first case the gap is in cell 4 and the press on cell 7: tiles 5, 6 and 7 each move
    // one cell down and 15, the gap's word, ends in cell 7. With wrap the same press takes one
    // step back across the edge, so only tile 7 moves, into cell 4. At distance two both ways are
    // equally long, and the two cases fix the choice of the lower-going one.
    const Case cases[] = {
        {"three tiles towards lower coordinates", 2, false, cellOf(0, 1), cellOf(3, 1),
         {{4, 5}, {5, 6}, {6, 7}, {7, 15}},
         {"drawCell 4", "drawCell 5", "drawCell 6", "drawCell 7", "click"}},
        {"three tiles towards higher coordinates", 2, false, cellOf(3, 1), cellOf(0, 1),
         {{7, 6}, {6, 5}, {5, 4}, {4, 15}},
         {"drawCell 7", "drawCell 6", "drawCell 5", "drawCell 4", "click"}},
        {"one tile across the edge", 2, true, cellOf(0, 1), cellOf(3, 1),
         {{4, 7}, {7, 15}, {5, 5}, {6, 6}},
         {"drawCell 4", "drawCell 7", "click"}},
        {"one tile across the other edge", 2, true, cellOf(3, 1), cellOf(0, 1),
         {{7, 4}, {4, 15}, {5, 5}, {6, 6}},
         {"drawCell 7", "drawCell 4", "click"}},
        {"two away goes backward across the edge", 2, true, cellOf(0, 1), cellOf(2, 1),
         {{4, 7}, {7, 6}, {6, 15}, {5, 5}},
         {"drawCell 4", "drawCell 7", "drawCell 6", "click"}},
        {"two away goes backward", 2, true, cellOf(3, 1), cellOf(1, 1),
         {{7, 6}, {6, 5}, {5, 15}, {4, 4}},
         {"drawCell 7", "drawCell 6", "drawCell 5", "click"}},
        {"one step, no wrap", 2, false, cellOf(2, 0), cellOf(2, 1),
         {{2, 6}, {6, 15}},
         {"drawCell 2", "drawCell 6", "click"}},
        {"down a column across the edge", 2, true, cellOf(1, 3), cellOf(1, 0),
         {{13, 1}, {1, 15}, {5, 5}, {9, 9}},
         {"drawCell 13", "drawCell 1", "click"}},
        {"along axis 2", 3, false, cellOf(1, 1, 0), cellOf(1, 1, 2),
         {{5, 21}, {21, 37}, {37, 63}},
         {"drawCell 5", "drawCell 21", "drawCell 37", "click"}},
        {"along axis 3 across the edge", 4, true, cellOf(1, 2, 3, 0), cellOf(1, 2, 3, 3),
         {{57, 249}, {249, 255}},
         {"drawCell 57", "drawCell 249", "click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model must do the same to the board with no view to tell.
        for (bool withView : {true, false}) {
            Board board;
            board.fillBoard(untouched);
            RecordingView view(&board, c.dims, 0, c.wrap);
            TileModel model(&board, c.dims, 0, c.wrap, withView ? &view : nullptr);
            arrange(model, c.gap);
            // Copied after arrange and before the slide, so that cells not listed in after, those
            // outside the game included, are held to their old words.
            Board expected = board;
            for (const auto& cell : c.after)
                expected.cellAt(cell.first) = cell.second;
            // Drops the redraw sent while the model was set up.
            view.calls.clear();

            model.slide(c.press);

            for (CellIndex i = 0; i < Board::size; ++i)
                ASSERT_EQ(board.cellAt(i), expected.cellAt(i)) << "cell " << i;
            EXPECT_EQ(model.gap, c.press);
            // The calls are one drawCell per tile moved, one for the gap's new cell and one click,
            // hence the 2: five calls mean three moves.
            EXPECT_EQ(model.moves, int32_t(c.calls.size()) - 2);
            EXPECT_FALSE(model.won);
            if (withView) {
                EXPECT_EQ(view.calls, c.calls);
            }
        }
    }
}

TEST(TileModel, PressesThatMoveNothingSendNothing)
{
    for (bool wrap : {false, true}) {
        Board board;
        RecordingView view(&board, 2, 0, wrap);
        TileModel model(&board, 2, 0, wrap, &view);
        arrange(model, cellOf(1, 2));
        // Not 0, so that a press that reset the count would show as well as one that added to it.
        model.moves = 5;
        const Board before = board;
        view.calls.clear();

        // The gap itself, a diagonal neighbour, a far cell off both lines, and
        // a cell of the third axis, which is outside a 2-dimensional game.
        for (CellIndex press : {cellOf(1, 2), cellOf(2, 3), cellOf(3, 0), cellOf(1, 2, 1)}) {
            model.slide(press);
            EXPECT_EQ(model.gap, cellOf(1, 2)) << "press " << press;
        }
        for (CellIndex i = 0; i < Board::size; ++i)
            EXPECT_EQ(board.cellAt(i), before.cellAt(i)) << "cell " << i;
        EXPECT_EQ(model.moves, 5);
        EXPECT_TRUE(view.calls.empty());
    }
}

TEST(TileModel, VictoryIsReportedOnceWhenTheLastSlideBringsEveryTileHome)
{
    Board board;
    RecordingView view(&board, 2, 0, false);
    TileModel model(&board, 2, 0, false, &view);
    // A game that starts solved reports nothing until a slide completes the
    // arrangement again; the first slide always takes the gap from its home.
    arrange(model, 15);
    view.calls.clear();

    // The gap goes from cell 15 to 13 and two tiles move; the next slide brings them back, which
    // makes the 4 moves.
    model.slide(cellOf(1, 3));
    EXPECT_FALSE(model.won);
    EXPECT_TRUE(view.only("showVictory").empty());

    model.slide(cellOf(3, 3));
    EXPECT_TRUE(model.won);
    EXPECT_EQ(model.moves, 4);
    // The order matters here: the last square is drawn and the click made before the victory is
    // shown.
    const std::vector<std::string> tail(view.calls.end() - 3, view.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"drawCell 15", "click", "showVictory 4 4"}));

    // Won for good: slides still move, count and click, and report nothing.
    model.slide(cellOf(3, 1));
    model.slide(cellOf(3, 3));
    EXPECT_EQ(model.moves, 8);
    EXPECT_EQ(model.gap, 15u);
    EXPECT_EQ(view.only("showVictory").size(), 1u);
    EXPECT_EQ(view.only("click").size(), 4u);
}

TEST(TileModel, NoVictoryWhileATileIsAwayFromHome)
{
    Board board;
    RecordingView view(&board, 2, 0, true);
    TileModel model(&board, 2, 0, true, &view);
    arrange(model, 14);
    // After the slide tile 14 and the gap are home and only tiles 0 and 1 are exchanged, so a
    // victory judged by the gap's place alone would be caught.
    std::swap(board.cellAt(0), board.cellAt(1));
    view.calls.clear();
    model.slide(15);
    EXPECT_EQ(model.gap, 15u);
    EXPECT_FALSE(model.won);
    EXPECT_TRUE(view.only("showVictory").empty());
}
