// Maze's rules with a recording view: the generator's walls, its union-find
// forest and its draws, and the player's moves on hand-made boards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "games/maze/MazeModel.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::RecordingView;

namespace {

// The cell word as the screen and other tools read it.
constexpr uint32_t parentField = 0xFF;
// The parent field cannot say "no parent" by itself, since 0 is a valid cell, so this separate bit
// tells a root from a child of cell 0.
constexpr uint32_t hasParent = 0x100;
constexpr uint32_t marked = 0x200;
constexpr uint32_t player = 0x400;
constexpr uint32_t goalMark = 0x800;
constexpr uint32_t everyWall = 0xFF0000;
// An axis owns two neighbouring bits from bit 16 up, the low side first: axis 1 has 0x40000 for
// its low side and 0x80000 for its high side. A set bit is a standing wall, and the four axes
// together fill everyWall.
uint32_t lowSide(int axis) { return 1u << (16 + 2 * axis); }
uint32_t highSide(int axis) { return 1u << (17 + 2 * axis); }

const int cellsInPlay[5] = {1, 4, 16, 64, 256};

// A cell index packs one base-4 digit per axis, axis 0 lowest, so cell 27 (binary 01 10 11) has
// coordinates 3, 2 and 1 on axes 0, 1 and 2.
int coordinate(CellIndex cell, int axis) { return int(cell >> (2 * axis)) & 3; }

CellIndex withCoordinate(CellIndex cell, int axis, int value)
{
    // The value is cut to two bits, which makes steps wrap: callers pass c + 1 to go up and x + 3
    // to go down. From cell 7, at coordinate 3 on axis 0, a step up gives 4 & 3 = 0 and so cell 4.
    return (cell & ~(3u << (2 * axis))) | (CellIndex(value & 3) << (2 * axis));
}

// The rand() value that follows `draws` draws after srand(seed).
int randAfter(unsigned seed, int draws)
{
    // This reseeds the generator that the models draw from too, so a test must take its own value
    // from rand() before calling it.
    std::srand(seed);
    for (int i = 0; i < draws; ++i)
        std::rand();
    return std::rand();
}

struct Edge {
    CellIndex low;
    CellIndex high;
};

// The open walls between cells in play, each once as (cell, its step up).
// Checks on the way that both sides of every wall agree and that no wall on
// an outer face is open without wrap.
std::vector<Edge> openEdges(const Board& board, int dims, bool wrap)
{
    std::vector<Edge> edges;
    for (CellIndex a = 0; a < CellIndex(cellsInPlay[dims]); ++a) {
        for (int axis = 0; axis < dims; ++axis) {
            const int c = coordinate(a, axis);
            if (!wrap) {
                if (c == 0) {
                    EXPECT_NE(board.cellAt(a) & lowSide(axis), 0u) << "outer face of cell " << a;
                }
                if (c == 3) {
                    EXPECT_NE(board.cellAt(a) & highSide(axis), 0u) << "outer face of cell " << a;
                    continue;
                }
            }
            // Looking upward is enough to list a wall once, because it is the high side of exactly
            // one cell. With wrap, coordinate 3 pairs with 0, so a ring of four cells has four
            // walls; without wrap it has three.
            const CellIndex b = withCoordinate(a, axis, c + 1);
            const bool aOpen = (board.cellAt(a) & highSide(axis)) == 0;
            const bool bOpen = (board.cellAt(b) & lowSide(axis)) == 0;
            EXPECT_EQ(aOpen, bOpen) << "wall between " << a << " and " << b;
            if (aOpen)
                edges.push_back({a, b});
        }
    }
    return edges;
}

// How many cells in play a walk through the open walls reaches from cell 0.
size_t reachable(const std::vector<Edge>& edges, int dims)
{
    std::vector<std::vector<CellIndex>> next(static_cast<size_t>(cellsInPlay[dims]));
    for (const Edge& e : edges) {
        next[e.low].push_back(e.high);
        next[e.high].push_back(e.low);
    }
    std::set<CellIndex> seen{0};
    std::deque<CellIndex> queue{0};
    while (!queue.empty()) {
        const CellIndex cell = queue.front();
        queue.pop_front();
        for (CellIndex n : next[cell]) {
            if (seen.insert(n).second)
                queue.push_back(n);
        }
    }
    return seen.size();
}

// Pairs of neighbouring cells a generator considers: n * dims with wrap,
// three quarters of that without.
int pairCount(int dims, bool wrap) { return wrap ? cellsInPlay[dims] * dims : cellsInPlay[dims] * dims * 3 / 4; }

// With wrap the farthest a coordinate can be from 0 on a ring of four is 2, since 3 is one step
// back; without wrap it is 3. Two dimensions thus give 2 + 8 = 10 with wrap and 3 + 12 = 15
// without.
CellIndex farCorner(int dims, bool wrap)
{
    CellIndex cell = 0;
    for (int axis = 0; axis < dims; ++axis)
        cell = withCoordinate(cell, axis, wrap ? 2 : 3);
    return cell;
}

}  // namespace

TEST(MazeModel, GeneratesAConnectedMazeWithTreeAtLevelTwo)
{
    Board board;
    for (int dims = 1; dims <= 4; ++dims) {
        for (int level = 0; level <= 2; ++level) {
            for (bool wrap : {true, false}) {
                for (unsigned seed : {1u, 7u, 555u, 31337u}) {
                    SCOPED_TRACE(testing::Message()
                                 << "dims " << dims << " level " << level << " wrap " << wrap << " seed " << seed);
                    const size_t n = size_t(cellsInPlay[dims]);
                    board.fillBoard(0x12345678);
                    std::srand(seed);
                    MazeModel model(&board, dims, level, wrap, nullptr);
                    // Every pair is drawn once, and each pair already joined
                    // draws once more; n - 1 pairs join two sets.
                    const int next = std::rand();
                    // In two dimensions with wrap there are 32 pairs: 15 join two sets and draw
                    // once, the other 17 draw twice, giving 15 + 34 = 49 = 2 * 32 - 15. The second
                    // draw is made at level 2 as well, where its chance is 0.
                    EXPECT_EQ(next, randAfter(seed, 2 * pairCount(dims, wrap) - int(n - 1)));

                    const std::vector<Edge> edges = openEdges(board, dims, wrap);
                    EXPECT_EQ(reachable(edges, dims), n) << "every cell can be reached";
                    if (level == 2)
                        EXPECT_EQ(edges.size(), n - 1) << "a spanning tree";
                    else
                        EXPECT_GE(edges.size(), n - 1);
                    // Extra openings are a matter of chance, and one dimension without wrap has
                    // just 3 pairs for 4 cells, so no loop can exist there. Four dimensions leave
                    // at least 768 - 255 = 513 joined pairs to try at 20 in 100.
                    if (level == 0 && dims == 4) {
                        EXPECT_GT(edges.size(), n - 1) << "loops at level 0";
                    }

                    for (CellIndex cell = 0; cell < Board::size; ++cell) {
                        const uint32_t w = board.cellAt(cell);
                        if (cell >= n) {
                            ASSERT_EQ(w, everyWall) << "cell " << cell << " is out of play";
                            continue;
                        }
                        ASSERT_EQ(w & 0xFF00F000u, 0u) << "unused bits of cell " << cell;
                        for (int axis = dims; axis < 4; ++axis)
                            ASSERT_EQ(w & (lowSide(axis) | highSide(axis)), lowSide(axis) | highSide(axis))
                                << "inactive axis " << axis << " of cell " << cell;
                        ASSERT_EQ(w & marked, 0u);
                        ASSERT_EQ((w & player) != 0, cell == 0);
                        ASSERT_EQ((w & goalMark) != 0, cell == farCorner(dims, wrap));
                    }
                    EXPECT_EQ(model.position, 0u);
                    EXPECT_EQ(model.goal, farCorner(dims, wrap));
                    EXPECT_EQ(model.steps, 0);
                    EXPECT_EQ(model.revisits, 0);
                    EXPECT_FALSE(model.finished);
                }
            }
        }
    }
}

TEST(MazeModel, PlacesPlayerAndGoal)
{
    Board board;
    struct Case {
        int dims;
        bool wrap;
        CellIndex goal;
    } cases[] = {{2, true, 10}, {2, false, 15}, {3, true, 42}, {4, false, 255}, {0, true, 0}};
    for (const Case& c : cases) {
        std::srand(3);
        MazeModel model(&board, c.dims, 1, c.wrap, nullptr);
        EXPECT_EQ(model.goal, c.goal) << "dims " << c.dims << " wrap " << c.wrap;
        EXPECT_EQ(board.cellAt(c.goal) & goalMark, goalMark);
        EXPECT_EQ(board.cellAt(0) & player, player);
    }
    // A single cell has no pair to draw for.
    std::srand(9);
    MazeModel single(&board, 0, 0, true, nullptr);
    const int next = std::rand();
    EXPECT_EQ(next, randAfter(9, 0));
}

TEST(MazeModel, WallsFollowTheDraws)
{
    // The same construction replayed here with plain labels for the sets:
    // which pair each draw picks and which walls open must agree.
    Board board;
    struct Case {
        int dims;
        int level;
        bool wrap;
        unsigned seed;
    } cases[] = {{2, 0, true, 17}, {2, 2, false, 18}, {3, 1, true, 19}, {4, 0, false, 20}, {4, 2, true, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dims " << c.dims << " level " << c.level << " wrap " << c.wrap);
        std::srand(c.seed);
        MazeModel model(&board, c.dims, c.level, c.wrap, nullptr);
        // Taken before the replay reseeds the generator, this value shows later how many draws the
        // constructor used up.
        const int after = std::rand();

        const CellIndex n = CellIndex(cellsInPlay[c.dims]);
        std::vector<Edge> pairs;  // (higher index, lower index)
        // The list must be built in the model's order, because a draw picks a pair by its place in
        // the list: cells ascending, axes ascending, the step up before the step down.
        for (CellIndex j = 0; j < n; ++j) {
            for (int axis = 0; axis < c.dims; ++axis) {
                const int x = coordinate(j, axis);
                std::vector<CellIndex> steps;
                if (c.wrap || x < 3)
                    steps.push_back(withCoordinate(j, axis, x + 1));
                if (c.wrap || x > 0)
                    steps.push_back(withCoordinate(j, axis, x + 3));
                for (CellIndex m : steps) {
                    // Keeping a pair when the neighbour has the smaller index lists it once. With
                    // wrap, cell 3 on axis 0 gives (3, 0) and then (3, 2), while cell 0 gives
                    // none.
                    if (m < j)
                        pairs.push_back({j, m});
                }
            }
        }
        const unsigned percent = c.level == 0 ? 20 : c.level == 1 ? 10 : 0;
        std::vector<CellIndex> label(n);
        for (CellIndex i = 0; i < n; ++i)
            label[i] = i;
        std::vector<uint32_t> walls(n, 0xFF);
        std::srand(c.seed);
        while (!pairs.empty()) {
            const size_t r = unsigned(std::rand()) % unsigned(pairs.size());
            const CellIndex a = pairs[r].low, b = pairs[r].high;
            const bool joined = label[a] == label[b];
            // The order of this test matters: a pair that joins two sets opens its wall without a
            // second draw, and a joined pair draws even when percent is 0. Swapping the two halves
            // would shift the later draws.
            if (!joined || unsigned(std::rand()) % 100 < percent) {
                for (int axis = 0; axis < 4; ++axis) {
                    const int ca = coordinate(a, axis), cb = coordinate(b, axis);
                    if (ca == cb)
                        continue;
                    // A difference of 1 modulo 4 means b is the step up from a. For 3 and 0, (0 -
                    // 3 + 4) % 4 = 1, so the wall is the high side of 3 and the low side of 0; for
                    // 3 and 2 the result is 3 and the sides swap.
                    const bool bAbove = (cb - ca + 4) % 4 == 1;
                    walls[a] &= ~(1u << (2 * axis + (bAbove ? 1 : 0)));
                    walls[b] &= ~(1u << (2 * axis + (bAbove ? 0 : 1)));
                }
                // Both labels are copied first, since the loop rewrites label[b] itself on the
                // way. For a pair already joined they are equal and the loop changes nothing.
                const CellIndex from = label[b], to = label[a];
                for (CellIndex& l : label) {
                    if (l == from)
                        l = to;
                }
            }
            // Filling the hole with the last pair changes the order of the rest, and so what later
            // draws pick; erasing in place would make the replay drift from the model.
            pairs[r] = pairs.back();
            pairs.pop_back();
        }
        EXPECT_EQ(after, std::rand()) << "as many draws as the replay";
        for (CellIndex cell = 0; cell < n; ++cell)
            ASSERT_EQ((board.cellAt(cell) >> 16) & 0xFF, walls[cell]) << "walls of cell " << cell;
    }
}

TEST(MazeModel, GeneratorLeavesOneTreeOfParentLinks)
{
    Board board;
    for (int dims = 2; dims <= 4; ++dims) {
        std::srand(unsigned(dims) * 101);
        MazeModel model(&board, dims, 0, dims != 3, nullptr);
        const CellIndex n = CellIndex(cellsInPlay[dims]);
        std::set<CellIndex> roots;
        for (CellIndex cell = 0; cell < n; ++cell) {
            CellIndex at = cell;
            // The bound on links turns a cycle into a failure rather than an endless loop: the
            // walk gives up with hasParent still set, and the check after the loop reports it.
            for (CellIndex links = 0; (board.cellAt(at) & hasParent) && links <= n; ++links) {
                at = board.cellAt(at) & parentField;
                ASSERT_LT(at, n) << "parent out of play";
            }
            ASSERT_EQ(board.cellAt(at) & hasParent, 0u) << "the links from " << cell << " reach a root";
            roots.insert(at);
        }
        EXPECT_EQ(roots.size(), 1u) << "dims " << dims << ": one set holds every cell";
        EXPECT_EQ(model.findRoot(n - 1), *roots.begin());
    }
}

TEST(MazeModel, FindRootCompressesThePathAndJoinSetsLinksRoots)
{
    Board board;
    MazeModel model(&board, 2, 2, true, nullptr);
    board.fillBoard(everyWall);
    // A chain 5 -> 4 -> 3 -> 2; other bits of the words must stay.
    board.cellAt(5) = everyWall | marked | hasParent | 4;
    board.cellAt(4) = (everyWall & ~lowSide(0)) | hasParent | 3;
    board.cellAt(3) = everyWall | hasParent | 2;
    board.cellAt(2) = everyWall | goalMark;
    EXPECT_EQ(model.findRoot(5), 2u);
    EXPECT_EQ(board.cellAt(5), everyWall | marked | hasParent | 2);
    EXPECT_EQ(board.cellAt(4), (everyWall & ~lowSide(0)) | hasParent | 2);
    EXPECT_EQ(board.cellAt(3), everyWall | hasParent | 2);
    EXPECT_EQ(board.cellAt(2), everyWall | goalMark);

    // The second set's root becomes a child of the first set's root.
    model.joinSets(9, 5);
    EXPECT_EQ(board.cellAt(2), everyWall | goalMark | hasParent | 9);
    EXPECT_EQ(board.cellAt(9), everyWall);
    EXPECT_EQ(model.findRoot(3), 9u);
    EXPECT_EQ(model.findRoot(4), 9u);
    EXPECT_EQ(board.cellAt(4), (everyWall & ~lowSide(0)) | hasParent | 9);
    // The copy comes after the lookups, when 4 already points straight at 9, so the join below has
    // no path left to shorten and any difference is its own doing.
    const Board before = board;
    model.joinSets(4, 9);
    for (CellIndex cell = 0; cell < Board::size; ++cell)
        EXPECT_EQ(board.cellAt(cell), before.cellAt(cell)) << "joining one set with itself changes nothing";
}

TEST(MazeModel, FindRootEndsOnACorruptedCycle)
{
    Board board;
    MazeModel model(&board, 4, 2, true, nullptr);

    struct Case {
        const char* name;
        std::vector<std::pair<CellIndex, CellIndex>> links;  // cell, parent
        CellIndex start;
    } cases[] = {
        {"a cell its own parent", {{12, 12}}, 12},
        {"two cells each other's parent", {{1, 7}, {7, 1}}, 1},
        {"a tail into a cycle", {{20, 21}, {21, 22}, {22, 23}, {23, 21}}, 20},
    };
    for (const Case& c : cases) {
        board.fillBoard(everyWall);
        for (const auto& link : c.links)
            board.cellAt(link.first) |= hasParent | link.second;
        const CellIndex root = model.findRoot(c.start);
        EXPECT_EQ(board.cellAt(root) & hasParent, 0u) << c.name << ": the walk stops on a root";
        // Which cell becomes the root is left open. What counts is that the first call breaks the
        // cycle on the board for good, so that later calls from the other cells of the chain agree
        // with it.
        EXPECT_EQ(model.findRoot(c.start), root) << c.name;
        for (const auto& link : c.links)
            EXPECT_EQ(model.findRoot(link.first), root) << c.name;
    }

    // One cycle through every cell of the board.
    for (CellIndex cell = 0; cell < Board::size; ++cell)
        board.cellAt(cell) = everyWall | hasParent | ((cell + 1) & 0xFF);
    const CellIndex root = model.findRoot(0);
    EXPECT_EQ(board.cellAt(root) & hasParent, 0u);
    for (CellIndex cell = 0; cell < Board::size; ++cell)
        ASSERT_EQ(model.findRoot(cell), root);
}

namespace {

// A model whose board is replaced by one with every wall standing; the test
// opens the walls it wants. The player starts on cell 0.
struct HandMadeMaze {
    // Building the model generates a maze, but a test keeps just its goal, position and settings:
    // the words are refilled, and the player and goal marks wiped by that are put back to match
    // the model. Calls recorded while building are dropped, so a test sees those of its own moves.
    explicit HandMadeMaze(bool wrap, int dims = 2, bool withView = true) : view(&board)
    {
        std::srand(1);
        model = new MazeModel(&board, dims, 0, wrap, withView ? &view : nullptr);
        board.fillBoard(everyWall);
        board.cellAt(0) |= player;
        board.cellAt(model->goal) |= goalMark;
        view.calls.clear();
    }
    // The model goes before the board and view it points to, which as members are destroyed after
    // this body.
    ~HandMadeMaze() { delete model; }

    // Opens the wall between two cells one step apart along one axis.
    void open(CellIndex a, CellIndex b)
    {
        for (int axis = 0; axis < 4; ++axis) {
            const int ca = coordinate(a, axis), cb = coordinate(b, axis);
            if (ca == cb)
                continue;
            const bool bAbove = (cb - ca + 4) % 4 == 1;
            board.cellAt(a) &= ~(bAbove ? highSide(axis) : lowSide(axis));
            board.cellAt(b) &= ~(bAbove ? lowSide(axis) : highSide(axis));
        }
    }

    std::vector<CellIndex> markedCells() const
    {
        std::vector<CellIndex> out;
        for (CellIndex cell = 0; cell < Board::size; ++cell) {
            if (board.cellAt(cell) & marked)
                out.push_back(cell);
        }
        return out;
    }

    Board board;
    RecordingView view;
    MazeModel* model = nullptr;
};

}  // namespace

TEST(MazeModel, MovesTheShorterOpenWay)
{
    // For a target on the same row or column, the fewer steps among the open directions win. From
    // 0 to 3 with the whole ring open that is one step back against three forward; to 2 it is two
    // against two, and forward is taken.
    struct Case {
        const char* name;
        bool wrap;
        std::vector<std::pair<CellIndex, CellIndex>> open;
        CellIndex target;
        CellIndex endsOn;
        std::vector<CellIndex> marks;
        std::vector<std::string> calls;
    } cases[] = {
        {"one step back round the edge beats three forward", true, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, 3, 3, {0},
         {"drawCell 0", "drawCell 3", "click"}},
        {"a tie goes forward", true, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, 2, 2, {0, 1},
         {"drawCell 0", "drawCell 1", "drawCell 2", "click"}},
        {"the only open way is backward", true, {{0, 3}, {3, 2}}, 2, 2, {0, 3},
         {"drawCell 0", "drawCell 3", "drawCell 2", "click"}},
        {"a long open way beats a walled short one", true, {{0, 1}, {1, 2}, {2, 3}}, 3, 3, {0, 1, 2},
         {"drawCell 0", "drawCell 1", "drawCell 2", "drawCell 3", "click"}},
        {"both ways walled", true, {{0, 1}, {3, 2}}, 2, 0, {}, {}},
        {"without wrap, straight along the row", false, {{0, 1}, {1, 2}, {2, 3}}, 3, 3, {0, 1, 2},
         {"drawCell 0", "drawCell 1", "drawCell 2", "drawCell 3", "click"}},
        {"without wrap, walled on the way", false, {{0, 1}, {2, 3}}, 3, 0, {}, {}},
        {"down a column", false, {{0, 4}, {4, 8}}, 8, 8, {0, 4}, {"drawCell 0", "drawCell 4", "drawCell 8", "click"}},
        {"up a column round the edge", true, {{0, 12}}, 12, 12, {0}, {"drawCell 0", "drawCell 12", "click"}},
        {"the player's own cell", true, {{0, 1}, {3, 0}, {0, 4}}, 0, 0, {}, {}},
        {"two coordinates apart", true, {{0, 1}, {1, 5}, {0, 4}, {4, 5}}, 5, 0, {}, {}},
        {"a cell out of play", true, {{0, 16}}, 16, 0, {}, {}},
    };
    for (const Case& c : cases) {
        HandMadeMaze maze(c.wrap);
        for (const auto& pair : c.open)
            maze.open(pair.first, pair.second);
        // A refused target leaves position, marks, steps and calls untouched. Cell 16 has an open
        // wall to cell 0, so what stops that move is its place outside the 16 cells in play. Cell
        // 5 is refused for differing on both axes, although an open way of two steps leads there.
        maze.model->moveTo(c.target);
        EXPECT_EQ(maze.model->position, c.endsOn) << c.name;
        EXPECT_EQ(maze.view.calls, c.calls) << c.name;
        EXPECT_EQ(maze.markedCells(), c.marks) << c.name;
        // Steps can be checked against the marks because no case leaves the same cell twice: a
        // cell left is marked and counts one step.
        EXPECT_EQ(maze.model->steps, int(c.marks.size())) << c.name;
        EXPECT_EQ(maze.board.cellAt(c.endsOn) & player, player) << c.name;
        for (CellIndex cell = 0; cell < Board::size; ++cell) {
            if (cell != c.endsOn) {
                ASSERT_EQ(maze.board.cellAt(cell) & player, 0u) << c.name << ": player only on one cell";
            }
        }
    }
}

TEST(MazeModel, CountsStepsAndRevisitsAndReportsTheGoalOnce)
{
    HandMadeMaze maze(true);
    ASSERT_EQ(maze.model->goal, 10u);
    maze.open(0, 1);
    maze.open(1, 2);
    maze.open(2, 6);
    maze.open(6, 10);

    maze.model->moveTo(1);
    EXPECT_EQ(maze.markedCells(), (std::vector<CellIndex>{0})) << "the new cell is not marked on arrival";
    maze.model->moveTo(0);
    maze.model->moveTo(2);  // leaves 0 and 1 again
    EXPECT_EQ(maze.model->steps, 4);
    EXPECT_EQ(maze.model->revisits, 2);
    maze.view.calls.clear();

    maze.model->moveTo(10);
    // The first number reported is the 2 revisits; the 4 equals the 6 steps so far less those 2.
    EXPECT_EQ(maze.view.calls,
              (std::vector<std::string>{"drawCell 2", "drawCell 6", "drawCell 10", "click", "showVictory 2 4"}));
    EXPECT_TRUE(maze.model->finished);
    EXPECT_EQ(maze.markedCells(), (std::vector<CellIndex>{0, 1, 2, 6}));

    // Walking on after the goal still marks, draws and clicks, but reports
    // nothing more.
    maze.view.calls.clear();
    maze.model->moveTo(2);
    maze.model->moveTo(10);
    EXPECT_EQ(maze.view.calls, (std::vector<std::string>{"drawCell 10", "drawCell 6", "drawCell 2", "click",
                                                         "drawCell 2", "drawCell 6", "drawCell 10", "click"}));
    EXPECT_EQ(maze.model->steps, 10);
    // Revisits go up when a marked cell is left, not when one is entered: 10 was unmarked when
    // first left, then 6, 2 and 6 add three to the earlier 2. Counting arrivals would give 6.
    EXPECT_EQ(maze.model->revisits, 5);
    EXPECT_TRUE(maze.model->finished);
}

TEST(MazeModel, MovesTheSameWithoutAView)
{
    HandMadeMaze maze(false, 3, false);
    ASSERT_EQ(maze.model->goal, 63u);
    maze.open(0, 16);
    maze.open(16, 32);
    maze.open(32, 48);
    // The fixture's view exists but was not handed to the model, so this move runs with a null
    // view pointer and must still mark the cells it leaves.
    maze.model->moveTo(48);
    EXPECT_EQ(maze.model->position, 48u);
    EXPECT_EQ(maze.markedCells(), (std::vector<CellIndex>{0, 16, 32}));
    EXPECT_TRUE(maze.view.calls.empty());
}

TEST(MazeModel, ReportsToItsView)
{
    Board board;
    RecordingView view(&board, 4, 2, false);
    MazeModel model(&board, 4, 2, false, &view);
    EXPECT_EQ(view.calls, std::vector<std::string>{"redraw"});
    EXPECT_TRUE(view.lit[2]);
    EXPECT_TRUE(view.lit[5]);
    EXPECT_FALSE(view.lit[6]);
}

TEST(MazeModel, IgnoresSettingsOutOfRange)
{
    // Settings the panel cannot give are taken as the nearest it can.
    Board board;
    std::srand(5);
    // 9 and 7 act as 4 and 2, and further down -2 and -1 both act as 0. A tree over 256 cells has
    // 255 open walls; they are counted before the next model is built, since it writes the same
    // board.
    MazeModel tooBig(&board, 9, 7, false, nullptr);
    EXPECT_EQ(tooBig.goal, 255u);
    EXPECT_EQ(openEdges(board, 4, false).size(), 255u) << "four dimensions at level 2";
    MazeModel negative(&board, -2, -1, true, nullptr);
    EXPECT_EQ(negative.goal, 0u);
    for (CellIndex cell = 1; cell < Board::size; ++cell)
        ASSERT_EQ(board.cellAt(cell), everyWall);
}
