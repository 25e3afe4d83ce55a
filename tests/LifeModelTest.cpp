// Life's rules: every reachable rule row, the snapshot, and generations of
// random boards checked against a formulation written here from scratch.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "games/life/LifeModel.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::RecordingView;

namespace {

// What the rule table promises, written as sets of neighbour sums.
struct Promise {
    int dims;
    int level;
    std::set<uint32_t> survivesWith;
    std::set<uint32_t> bornWith;
};

const Promise promises[] = {
    {2, 0, {1, 2}, {1, 2}},
    {2, 1, {1}, {1}},
    {2, 2, {}, {1}},
    {3, 0, {1, 2, 3}, {1, 2}},
    {3, 1, {1, 2}, {2}},
    {3, 2, {2}, {2}},
    {4, 0, {1, 2, 3, 4, 5}, {2, 3}},
    {4, 1, {2, 3}, {3}},
    {4, 2, {3}, {3}},
};

const Promise& promiseFor(int dims, int level)
{
    for (const Promise& p : promises) {
        if (p.dims == dims && p.level == level)
            return p;
    }
    throw std::logic_error("no such rule");
}

std::string label(int dims, int level, bool wrap)
{
    return "dims " + std::to_string(dims) + " level " + std::to_string(level) + (wrap ? " wrap" : " no wrap");
}

}  // namespace

TEST(LifeModel, SetUpClearsTheWholeBoardThenSyncsAndRedraws)
{
    Board board;
    board.fillBoard(7);
    RecordingView view(&board, 4, 1, false);
    for (bool& l : view.lit)
        l = false;
    LifeModel model(&board, 4, 1, false, &view);
    for (CellIndex i = 0; i < Board::size; ++i)
        ASSERT_EQ(board.cellAt(i), 0u) << "cell " << i;
    EXPECT_EQ(view.calls, std::vector<std::string>{"redraw"});
    EXPECT_TRUE(view.lit[2]);
    EXPECT_TRUE(view.lit[4]);
}

// For every rule the panel reaches: an inner cell (wrap on, so it has two
// neighbours per axis) with each possible count of live neighbours, alive and
// dead, lives on or not exactly as the table says.
TEST(LifeModel, EveryReachableRuleKeepsItsPromise)
{
    for (const Promise& p : promises) {
        const Coords centre = {{1, 1, p.dims > 2 ? 1u : 0u, p.dims > 3 ? 1u : 0u}};
        std::vector<CellIndex> around;
        for (int axis = 0; axis < p.dims; ++axis) {
            for (uint32_t step : {1u, 3u}) {
                Coords c = centre;
                c.c[axis] = (c.c[axis] + step) % 4;
                around.push_back(packCoords(c));
            }
        }
        for (uint32_t sum = 0; sum <= around.size(); ++sum) {
            for (uint32_t alive : {0u, 1u}) {
                SCOPED_TRACE(label(p.dims, p.level, true) + " sum " + std::to_string(sum) + " alive " +
                             std::to_string(alive));
                Board board;
                LifeModel model(&board, p.dims, p.level, true, nullptr);
                board.cellAt(packCoords(centre)) = alive;
                for (uint32_t k = 0; k < sum; ++k)
                    board.cellAt(around[k]) = 1;
                model.step();
                const std::set<uint32_t>& lives = alive ? p.survivesWith : p.bornWith;
                EXPECT_EQ(board.cellAt(packCoords(centre)), lives.count(sum) ? 1u : 0u);
            }
        }
    }
}

TEST(LifeModel, AnEmptyBoardStaysEmptyUnderEveryReachableRule)
{
    for (const Promise& p : promises) {
        for (bool wrap : {false, true}) {
            Board board;
            RecordingView view(&board, p.dims, p.level, wrap);
            LifeModel model(&board, p.dims, p.level, wrap, &view);
            view.calls.clear();
            model.step();
            EXPECT_TRUE(view.calls.empty()) << label(p.dims, p.level, wrap);
            for (CellIndex i = 0; i < Board::size; ++i)
                ASSERT_EQ(board.cellAt(i), 0u);
        }
    }
}

// Judged on the live board instead, cell 1's birth would give cell 2 a live
// neighbour and a birth of its own.
TEST(LifeModel, EveryCellIsJudgedOnTheBoardAsItWasBeforeTheGeneration)
{
    Board board;
    RecordingView view(&board, 2, 2, false);
    LifeModel model(&board, 2, 2, false, &view);
    model.toggle(0, true);
    view.calls.clear();
    model.step();
    for (CellIndex i = 0; i < 16; ++i)
        EXPECT_EQ(board.cellAt(i), (i == 1 || i == 4) ? 1u : 0u) << "cell " << i;
    EXPECT_EQ(view.calls, (std::vector<std::string>{"drawCell 0", "drawCell 1", "drawCell 4"}));
}

TEST(LifeModel, ASingleCellOnAWrappedBoardDiesAndItsFourNeighboursAreBorn)
{
    Board board;
    LifeModel model(&board, 2, 0, true, nullptr);
    model.toggle(0, true);
    model.step();
    for (CellIndex i = 0; i < 16; ++i)
        EXPECT_EQ(board.cellAt(i), (i == 1 || i == 3 || i == 4 || i == 12) ? 1u : 0u) << "cell " << i;
}

// Random 2-dimensional boards, generation after generation, against a 4x4
// grid worked out here with its own neighbourhood and the table's promises.
TEST(LifeModel, RandomBoardsFollowAnIndependentGrid)
{
    std::mt19937 random(20011116);
    for (int level = 0; level <= 2; ++level) {
        const Promise& rule = promiseFor(2, level);
        for (bool wrap : {false, true}) {
            Board board;
            RecordingView view(&board, 2, level, wrap);
            for (int round = 0; round < 20; ++round) {
                SCOPED_TRACE(label(2, level, wrap) + " round " + std::to_string(round));
                LifeModel model(&board, 2, level, wrap, &view);
                int grid[4][4];  // [y][x]
                for (int y = 0; y < 4; ++y) {
                    for (int x = 0; x < 4; ++x) {
                        grid[y][x] = random() % 3 == 0;
                        if (grid[y][x])
                            model.toggle(CellIndex(x + 4 * y), false);
                    }
                }
                for (int generation = 0; generation < 6; ++generation) {
                    int next[4][4];
                    std::vector<std::string> changed;
                    for (int y = 0; y < 4; ++y) {
                        for (int x = 0; x < 4; ++x) {
                            uint32_t sum = 0;
                            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                            for (const auto& s : steps) {
                                int nx = x + s[0];
                                int ny = y + s[1];
                                if (wrap) {
                                    nx = (nx + 4) % 4;
                                    ny = (ny + 4) % 4;
                                } else if (nx < 0 || nx > 3 || ny < 0 || ny > 3) {
                                    continue;
                                }
                                sum += uint32_t(grid[ny][nx]);
                            }
                            next[y][x] = grid[y][x] ? int(rule.survivesWith.count(sum)) : int(rule.bornWith.count(sum));
                            if (next[y][x] != grid[y][x])
                                changed.push_back("drawCell " + std::to_string(x + 4 * y));
                        }
                    }
                    view.calls.clear();
                    model.step();
                    for (int y = 0; y < 4; ++y) {
                        for (int x = 0; x < 4; ++x) {
                            grid[y][x] = next[y][x];
                            ASSERT_EQ(board.cellAt(CellIndex(x + 4 * y)), uint32_t(grid[y][x]))
                                << "generation " << generation << " x " << x << " y " << y;
                        }
                    }
                    EXPECT_EQ(view.calls, changed) << "generation " << generation;
                }
            }
        }
    }
}

TEST(LifeModel, ToggleTwiceRestoresTheCellAndDrawsItEachTime)
{
    Board board;
    RecordingView view(&board, 3, 0, true);
    LifeModel model(&board, 3, 0, true, &view);
    view.calls.clear();
    model.toggle(42, true);
    EXPECT_EQ(board.cellAt(42), 1u);
    model.toggle(42, true);
    EXPECT_EQ(board.cellAt(42), 0u);
    model.toggle(7, false);
    EXPECT_EQ(board.cellAt(7), 1u);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"drawCell 42", "drawCell 42"}));
}

// In three and four dimensions the wrap decides too: live cells at
// coordinate 3 of an axis are neighbours of cell 0 (all coordinates 0) only
// when the board wraps, so cell 0 is born with wrap on and stays dead with it
// off.
TEST(LifeModel, WrapDecidesTheNeighboursAlongEveryAxisInThreeAndFourDimensions)
{
    struct Case {
        int dims;
        std::vector<CellIndex> live;
    } cases[] = {
        {3, {3}},        // axis 0
        {3, {12}},       // axis 1
        {3, {48}},       // axis 2
        {4, {48, 192}},  // axes 2 and 3: level 0 in four dimensions is born with 2
        {4, {3, 192}},   // axes 0 and 3
    };
    for (const Case& c : cases) {
        for (bool wrap : {true, false}) {
            SCOPED_TRACE(label(c.dims, 0, wrap) + " live " + std::to_string(c.live.front()));
            Board board;
            LifeModel model(&board, c.dims, 0, wrap, nullptr);
            for (CellIndex cell : c.live)
                model.toggle(cell, false);
            model.step();
            EXPECT_EQ(board.cellAt(0), wrap ? 1u : 0u);
        }
    }
}
