// BombSquad's rules with a recording view: bomb laying, counts, the flood,
// flags, defeat and victory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "games/bombsquad/BombSquadModel.h"
#include "games/bombsquad/BombSquadView.h"

using namespace Morvath_Zendrel;

namespace {

// The cell word as the screen and other tools read it.
constexpr uint32_t countField = 0x0FFF;
// The flags are single bits above the twelve of the count, so a word can carry a count and any of
// them at once and each can be masked out alone.
constexpr uint32_t uncovered = 0x1000;
constexpr uint32_t bomb = 0x2000;
constexpr uint32_t flagged = 0x4000;

// Indexed by dimensions, then level: two dimensions at level 1 have 4 bombs. The numbers are
// written out here so that the model is checked against something other than its own table.
const int expectedBombs[5][3] = {{0, 0, 0}, {1, 2, 3}, {2, 4, 8}, {4, 8, 16}, {16, 32, 64}};
// Four to the power of the dimensions. The cells in play are the indices from 0 up to this number.
const int cellsInPlay[5] = {1, 4, 16, 64, 256};

// A BombSquad view with no screen that writes down what the model tells it.
class RecordingBombSquadView : public BombSquadView {
public:
    // The base class gets null for its first two arguments, so the overrides below write a line of
    // text instead of calling the base versions.
    explicit RecordingBombSquadView(Board* board) : BombSquadView(nullptr, nullptr, board, 2, 0, true) {}
    void redraw() override { calls.push_back("redraw"); }
    void drawCell(CellIndex cell) override { calls.push_back("drawCell " + std::to_string(cell)); }
    void showVictory(int32_t a, int32_t b) override
    {
        calls.push_back("showVictory " + std::to_string(a) + " " + std::to_string(b));
    }
    void showDefeat() override { calls.push_back("showDefeat"); }
    void click() override { calls.push_back("click"); }

    // Matches the start of each recorded line, so "drawCell" counts the draws of every cell. A
    // prefix with a number would also match longer numbers: "drawCell 1" counts "drawCell 12" too.
    size_t countOf(const std::string& prefix) const
    {
        return size_t(std::count_if(calls.begin(), calls.end(),
                                    [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; }));
    }

    // Kept in the order of the calls, since several tests compare the whole sequence. They clear
    // it just before the action they look at.
    std::vector<std::string> calls;
};

// Neighbourhood worked out from coordinates, independently of the board code.
bool adjacent(CellIndex a, CellIndex b, int dims, bool wrap)
{
    // Exactly one axis may differ, so a cell is not adjacent to itself (0) and diagonal cells are
    // not adjacent either (2).
    int differing = 0;
    for (int axis = 0; axis < 4; ++axis) {
        const int ca = int(a >> (2 * axis)) & 3;
        const int cb = int(b >> (2 * axis)) & 3;
        if (ca == cb)
            continue;
        ++differing;
        // A step along an axis that is not in play does not count: cells 0 and 16 are adjacent in
        // three dimensions but not in two.
        if (axis >= dims)
            return false;
        // Coordinates run from 0 to 3, so a distance of 3 is the step across the edge, a neighbour
        // only with wrap.
        const int distance = std::abs(ca - cb);
        if (distance != 1 && !(wrap && distance == 3))
            return false;
    }
    return differing == 1;
}

// Lists the neighbours in ascending index order, not in the order the board gives them, so it
// serves for counts and sets but not to predict a sequence.
std::vector<CellIndex> cellsAround(CellIndex cell, int dims, bool wrap)
{
    std::vector<CellIndex> out;
    for (CellIndex other = 0; other < CellIndex(cellsInPlay[dims]); ++other) {
        if (adjacent(cell, other, dims, wrap))
            out.push_back(other);
    }
    return out;
}

// Looks through the cells in play only and returns them in ascending order. With set false it
// gives the cells that lack the bit, which is how the tests find the cells without a bomb.
std::vector<CellIndex> cellsWith(const Board& board, int dims, uint32_t bit, bool set = true)
{
    std::vector<CellIndex> out;
    for (CellIndex cell = 0; cell < CellIndex(cellsInPlay[dims]); ++cell) {
        if (((board.cellAt(cell) & bit) != 0) == set)
            out.push_back(cell);
    }
    return out;
}

// The rand() value that follows `draws` draws after srand(seed).
int randAfter(unsigned seed, int draws)
{
    // This restarts the shared generator, so a caller must take its own rand() value before
    // calling here.
    std::srand(seed);
    for (int i = 0; i < draws; ++i)
        std::rand();
    return std::rand();
}

// The cells the player's uncover of start should open: the zero region
// around it, stopped by flags, plus its covered border.
std::set<CellIndex> expectedFlood(const Board& board, CellIndex start, int dims, bool wrap)
{
    // A cell goes into opened when it is queued, not when it is taken out, so one reached from two
    // sides is queued once. The search is breadth first, unlike the model's, which makes no
    // difference to a set.
    std::set<CellIndex> opened{start};
    std::deque<CellIndex> queue{start};
    while (!queue.empty()) {
        const CellIndex cell = queue.front();
        queue.pop_front();
        // A cell with a count is opened but spreads no further, which makes it the border of the
        // region. A start without bombs around it therefore never leads to a bomb, and no check
        // for one is needed.
        if ((board.cellAt(cell) & countField) != 0)
            continue;
        for (CellIndex next : cellsAround(cell, dims, wrap)) {
            const uint32_t w = board.cellAt(next);
            if ((w & (uncovered | flagged)) || opened.count(next))
                continue;
            opened.insert(next);
            queue.push_back(next);
        }
    }
    return opened;
}

struct Setting {
    int dims;
    int level;
    bool wrap;
};

// All 30 combinations of five dimensions, three levels and wrap on or off, including the single
// cell of dimension 0.
std::vector<Setting> everySetting()
{
    std::vector<Setting> out;
    for (int dims = 0; dims <= 4; ++dims) {
        for (int level = 0; level <= 2; ++level) {
            for (bool wrap : {true, false})
                out.push_back({dims, level, wrap});
        }
    }
    return out;
}

}  // namespace

TEST(BombSquadModel, LaysTheTablesBombsWithOneDrawEach)
{
    Board board;
    for (const Setting& s : everySetting()) {
        for (unsigned seed : {1u, 42u, 2024u}) {
            SCOPED_TRACE(testing::Message() << "dims " << s.dims << " level " << s.level << " wrap " << s.wrap
                                            << " seed " << seed);
            // Every bit is set beforehand, so anything the model fails to clear, in play or not,
            // shows up in the checks on the words below.
            board.fillBoard(0xFFFFFFFF);
            std::srand(seed);
            BombSquadModel model(&board, s.dims, s.level, s.wrap, nullptr);
            const int bombs = expectedBombs[s.dims][s.level];
            // Taken before randAfter seeds the generator again. If the model drew once per bomb,
            // this is the draw that comes right after them.
            const int next = std::rand();
            EXPECT_EQ(next, randAfter(seed, bombs)) << "one draw per bomb, none without bombs";
            // One bit per cell, so the count also shows the bombs are distinct.
            EXPECT_EQ(int(cellsWith(board, s.dims, bomb).size()), bombs);
            EXPECT_EQ(model.bombCount, bombs);
            EXPECT_EQ(model.flagCount, 0);
            EXPECT_EQ(model.coveredCount, cellsInPlay[s.dims]);
            EXPECT_FALSE(model.gameOver);
            // Cells out of play must be zero although the board was filled with ones; cells in
            // play may hold a count and a bomb, but no other bit.
            for (CellIndex cell = 0; cell < Board::size; ++cell) {
                const uint32_t w = board.cellAt(cell);
                if (cell >= CellIndex(cellsInPlay[s.dims]))
                    ASSERT_EQ(w, 0u) << "cell " << cell << " is out of play";
                else
                    ASSERT_EQ(w & ~(countField | bomb), 0u) << "cell " << cell << " starts covered and unflagged";
            }
        }
    }
}

TEST(BombSquadModel, BombsAreTheDrawnFreeCells)
{
    // Each draw picks, among the cells still free in index order, the one at
    // the drawn position.
    Board board;
    for (const Setting& s : {Setting{2, 0, true}, Setting{1, 2, false}, Setting{3, 2, true}, Setting{4, 2, false}}) {
        for (unsigned seed : {5u, 77u}) {
            std::srand(seed);
            BombSquadModel model(&board, s.dims, s.level, s.wrap, nullptr);

            // The same seed again, so that the loop below replays the draws the model has just
            // used.
            std::srand(seed);
            std::vector<CellIndex> free;
            for (CellIndex cell = 0; cell < CellIndex(cellsInPlay[s.dims]); ++cell)
                free.push_back(cell);
            std::vector<CellIndex> expected;
            for (int b = 0; b < expectedBombs[s.dims][s.level]; ++b) {
                // The remainder is taken by the number of cells still free. With 16 free, a draw
                // of 37 gives position 5, cell 5; with 15 left, a draw of 20 gives position 5
                // again, which is now cell 6.
                const unsigned j = unsigned(std::rand()) % unsigned(free.size());
                expected.push_back(free[j]);
                free.erase(free.begin() + j);
            }
            // The cells were drawn in any order, while cellsWith returns them ascending.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(cellsWith(board, s.dims, bomb), expected) << "dims " << s.dims << " seed " << seed;
        }
    }
}

// The check covers the bombs as well: a cell with a bomb also holds the number of bombs next to
// it, not counting itself.
TEST(BombSquadModel, CountsAreTheBombsAround)
{
    Board board;
    for (const Setting& s : everySetting()) {
        for (unsigned seed : {3u, 99u}) {
            std::srand(seed);
            BombSquadModel model(&board, s.dims, s.level, s.wrap, nullptr);
            for (CellIndex cell = 0; cell < CellIndex(cellsInPlay[s.dims]); ++cell) {
                uint32_t around = 0;
                for (CellIndex n : cellsAround(cell, s.dims, s.wrap))
                    around += (board.cellAt(n) & bomb) ? 1 : 0;
                ASSERT_EQ(board.cellAt(cell) & countField, around)
                    << "cell " << cell << " dims " << s.dims << " level " << s.level << " wrap " << s.wrap;
            }
        }
    }
}

TEST(BombSquadModel, NewGameHidesTheBoardAndDrawsIt)
{
    Board board;
    RecordingBombSquadView view(&board);
    // Set before the model is made, so that the check afterwards shows that a new game turns it
    // off.
    view.revealAll = true;
    view.level = 1;
    BombSquadModel model(&board, 3, 1, false, &view);
    EXPECT_FALSE(view.revealAll);
    EXPECT_EQ(view.calls, std::vector<std::string>{"redraw"});
    EXPECT_TRUE(view.lit[4]) << "the panel shows level 1";
    EXPECT_FALSE(view.lit[3]);
}

TEST(BombSquadModel, UncoveringAnEmptyCellFloodsItsRegionWithOneClick)
{
    int floodsChecked = 0;
    for (const Setting& s : {Setting{2, 0, true}, Setting{2, 0, false}, Setting{3, 0, true}, Setting{3, 1, false},
                             Setting{4, 0, true}, Setting{4, 1, false}}) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "dims " << s.dims << " level " << s.level << " wrap " << s.wrap
                                            << " seed " << seed);
            Board board;
            RecordingBombSquadView view(&board);
            std::srand(seed);
            BombSquadModel model(&board, s.dims, s.level, s.wrap, &view);

            // Flags on the second half of the empty cells, so that some
            // floods have to stop at them.
            std::vector<CellIndex> empty;
            // Empty here means no bomb and a count of zero, the cells from which a flood spreads.
            for (CellIndex cell : cellsWith(board, s.dims, bomb, false)) {
                if ((board.cellAt(cell) & countField) == 0)
                    empty.push_back(cell);
            }
            // With at least two empty cells the flagged half starts at position 1 or later, so the
            // first one, where the flood begins, stays free of a flag. With a single cell,
            // position 0 itself would be flagged.
            if (empty.size() < 2)
                continue;
            // Odd seeds leave the flood unhindered, even seeds put flags in its way.
            if (seed % 2 == 0) {
                for (size_t i = empty.size() / 2; i < empty.size(); ++i)
                    model.toggleFlag(empty[i]);
            }
            const CellIndex start = empty.front();
            const std::vector<CellIndex> flagsBefore = cellsWith(board, s.dims, flagged);
            // Has to be worked out before the uncover, because it reads from the board which cells
            // are still covered.
            const std::set<CellIndex> expected = expectedFlood(board, start, s.dims, s.wrap);
            const int coveredBefore = model.coveredCount;
            view.calls.clear();

            model.uncover(start, true);

            const std::vector<CellIndex> open = cellsWith(board, s.dims, uncovered);
            EXPECT_EQ(std::set<CellIndex>(open.begin(), open.end()), expected);
            EXPECT_EQ(cellsWith(board, s.dims, flagged), flagsBefore) << "flags stay";
            EXPECT_EQ(model.coveredCount, coveredBefore - int(expected.size()));
            EXPECT_EQ(view.countOf("click"), 1u);
            ASSERT_FALSE(view.calls.empty());
            EXPECT_EQ(view.calls.front(), "click");
            EXPECT_EQ(view.calls[1], "drawCell " + std::to_string(start));
            // A multiset keeps repeats, so a cell drawn twice would fail the comparison. The order
            // of the draws is left open here.
            std::multiset<std::string> drawn;
            for (const std::string& call : view.calls) {
                if (call.compare(0, 8, "drawCell") == 0)
                    drawn.insert(call);
            }
            std::multiset<std::string> wanted;
            for (CellIndex cell : expected)
                wanted.insert("drawCell " + std::to_string(cell));
            EXPECT_EQ(drawn, wanted) << "each opened cell drawn once";
            EXPECT_EQ(view.countOf("showDefeat"), 0u) << "a flood never reaches a bomb";
            ++floodsChecked;
        }
    }
    // Boards with too few empty cells are skipped above, so this makes sure that most of the 36
    // boards were really played.
    EXPECT_GT(floodsChecked, 20);
}

TEST(BombSquadModel, FlagsAndUncoveredCellsIgnoreEachOther)
{
    Board board;
    RecordingBombSquadView view(&board);
    std::srand(8);
    BombSquadModel model(&board, 2, 0, true, &view);
    const CellIndex safe = cellsWith(board, 2, bomb, false).back();
    // The first cell without a bomb that has a count. Such a cell opens alone when uncovered, so
    // no flood disturbs the rest of the test.
    const CellIndex numbered = [&] {
        for (CellIndex cell : cellsWith(board, 2, bomb, false)) {
            if (board.cellAt(cell) & countField)
                return cell;
        }
        return CellIndex(0);
    }();
    ASSERT_NE(board.cellAt(numbered) & countField, 0u);
    view.calls.clear();

    model.toggleFlag(safe);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"click", "drawCell " + std::to_string(safe)}));
    EXPECT_EQ(model.flagCount, 1);
    view.calls.clear();
    // The whole word is kept, so the comparison would notice a change in any bit, not just in the
    // flag.
    const uint32_t flaggedWord = board.cellAt(safe);
    model.uncover(safe, true);
    EXPECT_TRUE(view.calls.empty()) << "a flagged cell is not uncovered and makes no sound";
    EXPECT_EQ(board.cellAt(safe), flaggedWord);

    model.uncover(numbered, true);
    // Drops the click and the draw of the uncover that was meant to work, so that what follows
    // must leave the list empty.
    view.calls.clear();
    const uint32_t openWord = board.cellAt(numbered);
    model.toggleFlag(numbered);
    model.uncover(numbered, true);
    EXPECT_TRUE(view.calls.empty()) << "an uncovered cell takes no flag and no second uncover";
    EXPECT_EQ(board.cellAt(numbered), openWord);

    // A second toggle takes the flag off again and brings the count back to 0.
    model.toggleFlag(safe);
    EXPECT_EQ(model.flagCount, 0);
    EXPECT_EQ(board.cellAt(safe) & flagged, 0u);
}

TEST(BombSquadModel, OnlyTheFirstBombLosesTheGame)
{
    Board board;
    RecordingBombSquadView view(&board);
    std::srand(11);
    BombSquadModel model(&board, 2, 1, true, &view);
    const std::vector<CellIndex> bombs = cellsWith(board, 2, bomb);
    ASSERT_EQ(bombs.size(), 4u);
    view.calls.clear();

    // A bomb opens alone. The defeat is reported after the cell is drawn, so the bomb is on the
    // screen by then.
    model.uncover(bombs[0], true);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"click", "drawCell " + std::to_string(bombs[0]), "showDefeat"}));
    EXPECT_TRUE(model.gameOver);
    view.calls.clear();

    // The cells still act after the end: the second bomb clicks, opens and is drawn, but gameOver
    // is already set and no second defeat is reported.
    model.uncover(bombs[1], true);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"click", "drawCell " + std::to_string(bombs[1])}));
    EXPECT_NE(board.cellAt(bombs[1]) & uncovered, 0u);
}

namespace {

// A 2-dimensional game at level 0 with its two bombs and safe cells.
struct SmallGame {
    explicit SmallGame(unsigned seed, bool withView = true)
    {
        // The seed fixes where the bombs lie, so it must be set just before the model is made.
        std::srand(seed);
        model = new BombSquadModel(&board, 2, 0, true, withView ? &view : nullptr);
        bombs = cellsWith(board, 2, bomb);
        safe = cellsWith(board, 2, bomb, false);
        // Drops what the new game itself reported, so that a test sees only the calls from its own
        // moves.
        view.calls.clear();
    }
    ~SmallGame() { delete model; }

    // Calling uncover on cells that an earlier flood has opened does no harm, as the model ignores
    // them. A flood could still open the kept cell unless it is flagged. Passing Board::size keeps
    // none back, since no cell has that number.
    void uncoverAllSafeBut(CellIndex kept)
    {
        for (CellIndex cell : safe) {
            if (cell != kept)
                model->uncover(cell, true);
        }
    }

    // The board comes before the view, which takes its address when the members are set up in this
    // order.
    Board board;
    RecordingBombSquadView view{&board};
    BombSquadModel* model = nullptr;
    std::vector<CellIndex> bombs;
    std::vector<CellIndex> safe;
};

}  // namespace

TEST(BombSquadModel, AWrongFlagBlocksTheVictoryUntilItsCellIsUncovered)
{
    SmallGame game(47);
    ASSERT_EQ(game.bombs.size(), 2u);
    const CellIndex wrong = game.safe.front();
    for (CellIndex b : game.bombs)
        game.model->toggleFlag(b);
    game.model->toggleFlag(wrong);
    // The flag keeps every flood away from the wrong cell.
    game.uncoverAllSafeBut(wrong);
    // Flags and covered cells are equal here, two bombs and the wrong cell, yet there are only two
    // bombs, so equal counts alone do not win.
    EXPECT_EQ(game.model->flagCount, 3);
    EXPECT_EQ(game.model->coveredCount, 3);
    EXPECT_EQ(game.view.countOf("showVictory"), 0u);

    // Now the flags match the bombs, 2 and 2, but 3 cells are still covered.
    game.model->toggleFlag(wrong);
    EXPECT_EQ(game.view.countOf("showVictory"), 0u) << "unflagged but still covered";
    EXPECT_FALSE(game.model->gameOver);
    game.view.calls.clear();

    // Opening the last safe cell brings the covered cells down to 2, equal to the flags and the
    // bombs. The victory comes from an uncover here, after the cell is drawn.
    game.model->uncover(wrong, true);
    EXPECT_EQ(game.view.calls,
              (std::vector<std::string>{"click", "drawCell " + std::to_string(wrong), "showVictory 2 2"}));
    EXPECT_TRUE(game.model->gameOver);
}

// The bomb is looked at before the victory: uncovering the last unflagged
// bomb leaves the counts a victory would need (one bomb and one safe cell
// flagged, every other cell open), and the game is lost all the same.
TEST(BombSquadModel, ABombUncoveredIsADefeatEvenWhenTheCountsWouldWin)
{
    SmallGame game(47);
    ASSERT_EQ(game.bombs.size(), 2u);
    const CellIndex wrong = game.safe.front();
    game.model->toggleFlag(game.bombs[0]);
    game.model->toggleFlag(wrong);
    game.uncoverAllSafeBut(wrong);
    // The two bombs and the wrong cell are still covered, and two of these three carry a flag.
    ASSERT_EQ(game.model->coveredCount, 3);
    ASSERT_FALSE(game.model->gameOver);
    game.view.calls.clear();

    // Takes the covered cells from 3 to 2, the number of flags and of bombs, so a model that
    // looked at the counts first would report a victory.
    game.model->uncover(game.bombs[1], true);
    EXPECT_EQ(game.view.calls,
              (std::vector<std::string>{"click", "drawCell " + std::to_string(game.bombs[1]), "showDefeat"}));
    EXPECT_EQ(game.model->coveredCount, game.model->flagCount) << "the counts alone would have won";
}

// The flood goes depth first, each cell's neighbours in the board's order
// (axis by axis, the step up first): on a 4x4 board without wrap whose one
// bomb is in the far corner, a click on the near corner opens the cells in
// this order.
TEST(BombSquadModel, TheFloodOpensCellsInNeighbourOrderDepthFirst)
{
    Board board;
    RecordingBombSquadView view(&board);
    BombSquadModel model(&board, 2, 0, false, &view);
    // Wipes the bombs the model has laid, which is why no seed is needed. The counts in the model
    // know nothing of this and are set by hand below to agree with the new board.
    board.fillBoard(0);
    board.cellAt(15) = bomb;
    // Cells 14 and 11 are the two neighbours of the bomb in 15, so each gets a count of 1 and
    // stops the flood.
    board.cellAt(14) = 1;
    board.cellAt(11) = 1;
    model.bombCount = 1;
    model.flagCount = 0;
    model.coveredCount = 16;
    view.calls.clear();

    // From 0 the flood runs up x to 3, steps up to 7 and comes back down x to 4, then goes up to 8
    // and along to 11. That has a count, so it returns to 10, opens 14, returns to 9 and opens 13,
    // then 12. Breadth first would have opened 4 right after 1.
    model.uncover(0, true);
    std::vector<std::string> expected = {"click"};
    for (CellIndex cell : {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 14, 13, 12})
        expected.push_back("drawCell " + std::to_string(cell));
    EXPECT_EQ(view.calls, expected);
}

TEST(BombSquadModel, TheLastFlagWinsOnceTheSafeCellsAreOpen)
{
    SmallGame game(33);
    // Leaves just the two bombs covered, so from here on only the flags are missing.
    game.uncoverAllSafeBut(Board::size);
    game.model->toggleFlag(game.bombs[0]);
    EXPECT_EQ(game.view.countOf("showVictory"), 0u);
    game.view.calls.clear();

    game.model->toggleFlag(game.bombs[1]);
    EXPECT_EQ(game.view.calls, (std::vector<std::string>{"click", "drawCell " + std::to_string(game.bombs[1]),
                                                         "showVictory 2 2"}));

    // Nothing more is reported for this game, though the cells still act.
    game.view.calls.clear();
    // Off and on again brings back the counts that won, and the bomb uncovered at the end would
    // lose a running game. Neither is reported, though all four moves click.
    game.model->toggleFlag(game.bombs[1]);
    game.model->toggleFlag(game.bombs[1]);
    game.model->toggleFlag(game.bombs[0]);
    game.model->uncover(game.bombs[0], true);
    EXPECT_EQ(game.view.countOf("showVictory"), 0u);
    EXPECT_EQ(game.view.countOf("showDefeat"), 0u);
    EXPECT_EQ(game.view.countOf("click"), 4u);
    EXPECT_NE(game.board.cellAt(game.bombs[0]) & uncovered, 0u);
}

TEST(BombSquadModel, UncoveringAllSafeCellsIsNotEnough)
{
    SmallGame game(52);
    game.uncoverAllSafeBut(Board::size);
    // The covered cells match the bombs, but no flag is set, and a victory needs the flags as
    // well.
    EXPECT_EQ(game.model->coveredCount, 2);
    EXPECT_EQ(game.view.countOf("showVictory"), 0u);
    EXPECT_FALSE(game.model->gameOver);
}

TEST(BombSquadModel, PlaysTheSameWithoutAView)
{
    // The model gets null instead of the view, so the view's list stays empty and the result has
    // to be read from the model.
    SmallGame game(21, false);
    for (CellIndex b : game.bombs)
        game.model->toggleFlag(b);
    // The flags are already in place here, so the game is won by the uncover that opens the last
    // safe cell.
    game.uncoverAllSafeBut(Board::size);
    EXPECT_TRUE(game.model->gameOver);
    EXPECT_EQ(game.model->coveredCount, 2);
    EXPECT_TRUE(game.view.calls.empty());
}

TEST(BombSquadModel, IgnoresCellsAndSettingsOutOfRange)
{
    Board board;
    RecordingBombSquadView view(&board);
    std::srand(4);
    BombSquadModel model(&board, 2, 0, true, &view);
    view.calls.clear();
    // Two dimensions have cells 0 to 15, so 16 is the first one out of play. It and 200 still fit
    // on the board, so it is the model that must refuse them.
    model.uncover(16, true);
    model.toggleFlag(200);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(model.coveredCount, 16);
    EXPECT_EQ(model.flagCount, 0);
    for (CellIndex cell = 16; cell < Board::size; ++cell)
        ASSERT_EQ(board.cellAt(cell), 0u);

    // Settings the panel cannot give are taken as the nearest it can.
    BombSquadModel tooBig(&board, 9, 7, false, nullptr);
    // 9 dimensions at level 7 become 4 at level 2, with 64 bombs in 256 cells. Below, -1 and -3
    // become 0 and 0: one cell and no bomb. These models lay out the same board again, so the
    // checks on the first one come before them.
    EXPECT_EQ(tooBig.bombCount, 64);
    EXPECT_EQ(tooBig.coveredCount, 256);
    BombSquadModel negative(&board, -1, -3, false, nullptr);
    EXPECT_EQ(negative.bombCount, 0);
    EXPECT_EQ(negative.coveredCount, 1);
}
