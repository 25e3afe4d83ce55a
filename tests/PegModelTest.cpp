// Peg rules on a recording view: reading board files, the first peg, selecting,
// jumping and the one victory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "games/peg/PegModel.h"
#include "screens/Progress.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::DataDir;
using testing_support::RecordingView;

namespace {

// The first cells of the board as a board file would show them, with "X" for
// the selected peg and "?" for a word that is no Peg word.
std::string cellsOf(const Board& board, CellIndex count)
{
    std::string out;
    for (CellIndex cell = 0; cell < count; ++cell) {
        switch (board.cellAt(cell)) {
        case 0: out += '-'; break;
        case 1: out += 'o'; break;
        case 2: out += 'x'; break;
        case 6: out += 'X'; break;
        default: out += '?'; break;
        }
    }
    return out;
}

const char* fileName(int dims, int level, bool wrap)
{
    static char name[32];
    std::snprintf(name, sizeof name, "b%d-%d%c.peg", dims, level, wrap ? 'w' : 'n');
    return name;
}

// Each test gets its own data folder and leaves the program-wide count as it
// found it.
class PegModelTest : public ::testing::Test {
protected:
    void TearDown() override { pegWins = savedWins; }

    // A model on a 2-D board read from text; wrap chooses the rules.
    PegModel* open(const std::string& text, bool wrap = false, int level = 0, int dims = 2)
    {
        data.put(fileName(dims, level, wrap), text);
        delete view;
        view = new RecordingView(&board, dims, level, wrap);
        model.reset(new PegModel(&board, dims, level, wrap, view));
        return model.get();
    }

    // Takes the first peg away at cell and forgets what the view was told.
    void takeAway(CellIndex cell)
    {
        model->select(cell);
        ASSERT_FALSE(model->starting);
        view->calls.clear();
    }

    ~PegModelTest() override { delete view; }

    DataDir data;
    Board board;
    RecordingView* view = nullptr;
    std::unique_ptr<PegModel> model;
    int32_t savedWins = pegWins;
};

}  // namespace

TEST_F(PegModelTest, FourLinesOfFourReadAsOneLineOfSixteen)
{
    open("-ox-\nxxo-\n\toxxo\r\n----\n");
    const std::string lines = cellsOf(board, 16);
    const int32_t linesPegs = model->pegCount;
    board.fillBoard(99);
    open("-ox-xxo-oxxo----");
    EXPECT_EQ(cellsOf(board, 16), lines);
    EXPECT_EQ(lines, "-ox-xxo-oxxo----");
    EXPECT_EQ(model->pegCount, linesPegs);
    EXPECT_EQ(model->pegCount, 5);
}

TEST_F(PegModelTest, OnlyLowerCaseCellCharactersTakeACell)
{
    // X and O, and every other byte, are skipped: later cells move up.
    open("X-O x.o 0xa\nxo");
    EXPECT_EQ(cellsOf(board, 6), "-xoxxo");
    EXPECT_EQ(model->pegCount, 3);
}

TEST_F(PegModelTest, EachSettingReadsItsOwnFile)
{
    // Eighteen files, each with its one peg in a cell of its own.
    int k = 0;
    for (int dims = 2; dims <= 4; ++dims) {
        for (int level = 0; level <= 2; ++level) {
            for (bool wrap : {false, true})
                data.put(fileName(dims, level, wrap), std::string(k++, 'o') + "x");
        }
    }
    k = 0;
    for (int dims = 2; dims <= 4; ++dims) {
        for (int level = 0; level <= 2; ++level) {
            for (bool wrap : {false, true}) {
                board.fillBoard(0);
                PegModel model(&board, dims, level, wrap, nullptr);
                EXPECT_EQ(board.cellAt(CellIndex(k)), 2u) << fileName(dims, level, wrap);
                EXPECT_EQ(model.pegCount, 1);
                ++k;
            }
        }
    }
}

TEST_F(PegModelTest, ShortFileLeavesTheCellsItDoesNotReach)
{
    board.fillBoard(7);
    open("xo\n-");
    EXPECT_EQ(board.cellAt(0), 2u);
    EXPECT_EQ(board.cellAt(1), 1u);
    EXPECT_EQ(board.cellAt(2), 0u);
    for (CellIndex cell = 3; cell < Board::size; ++cell)
        ASSERT_EQ(board.cellAt(cell), 7u) << cell;
    EXPECT_EQ(model->pegCount, 1);
}

TEST_F(PegModelTest, MissingFileLeavesTheBoardAndStarts)
{
    for (CellIndex cell = 0; cell < Board::size; ++cell)
        board.cellAt(cell) = cell % 3;
    RecordingView recorder(&board, 3, 1, false);
    PegModel model(&board, 3, 1, false, &recorder);
    for (CellIndex cell = 0; cell < Board::size; ++cell)
        ASSERT_EQ(board.cellAt(cell), cell % 3) << cell;
    EXPECT_EQ(model.pegCount, 0);
    EXPECT_TRUE(model.starting);
    EXPECT_FALSE(model.won);
    EXPECT_EQ(model.jumps, 0);
    EXPECT_FALSE(model.hasSelection());
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"redraw"});
}

// With its board file missing, a game on the board the previous game left
// counts no pegs and can never be won: the moves that win the same position
// read from a file win nothing here, and no level-2 win is counted.
TEST_F(PegModelTest, AGameWhoseBoardFileIsMissingCanNeverBeWon)
{
    const std::string position = "xxox------------";
    for (bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "read from its file" : "file missing");
        DataDir fresh;
        if (fromFile)
            fresh.put(fileName(2, 2, false), position);
        for (CellIndex cell = 0; cell < 16; ++cell)
            board.cellAt(cell) = position[cell] == 'x' ? 2 : 0;
        board.cellAt(2) = 1;
        pegWins = 0;
        RecordingView recorder(&board, 2, 2, false);
        PegModel game(&board, 2, 2, false, &recorder);
        game.select(3);
        game.select(0);
        game.jumpOver(1);
        EXPECT_EQ(cellsOf(board, 4), "ooxo") << "the jump was made";
        EXPECT_EQ(game.won, fromFile);
        EXPECT_EQ(recorder.only("showVictory"),
                  fromFile ? std::vector<std::string>{"showVictory 1 1"} : std::vector<std::string>{});
        EXPECT_EQ(pegWins, fromFile ? 1 : 0);
    }
}

TEST_F(PegModelTest, OverLongFileStopsAtTheLastWordOfTheBoard)
{
    // Cells past the 256th would land on cell 0 onwards if stored.
    open(std::string(256, 'o') + std::string(44, 'x') + "-", false, 0, 4);
    for (CellIndex cell = 0; cell < Board::size; ++cell)
        ASSERT_EQ(board.cellAt(cell), 1u) << cell;
    EXPECT_EQ(model->pegCount, 0);

    open(std::string(255, '-') + "xxxx", false, 0, 4);
    EXPECT_EQ(board.cellAt(255), 2u);
    EXPECT_EQ(board.cellAt(0), 0u);
    EXPECT_EQ(model->pegCount, 1);
}

TEST_F(PegModelTest, SetUpSyncsThePanelThenRedraws)
{
    view = new RecordingView(&board, 4, 2, false);
    for (bool& lit : view->lit)
        lit = true;
    data.put("b4-2n.peg", "x");
    PegModel model(&board, 4, 2, false, view);
    EXPECT_EQ(view->calls, std::vector<std::string>{"redraw"});
    const bool expected[panelButtonCount] = {false, false, true, false, false, true, false, false, false, false};
    for (int i = 0; i < panelButtonCount; ++i)
        EXPECT_EQ(view->lit[i], expected[i]) << "button " << i;
    EXPECT_EQ(model.selected, 256u);
}

TEST_F(PegModelTest, StartingPressOnlyTakesAwayAPeg)
{
    open("xo--"
         "xxoo"
         "oooo"
         "oooo");
    view->calls.clear();
    for (CellIndex cell : {1u, 2u, 15u}) {
        model->select(cell);
        EXPECT_TRUE(model->starting) << cell;
    }
    EXPECT_TRUE(view->calls.empty());
    EXPECT_EQ(model->pegCount, 3);

    model->select(4);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"click", "drawCell 4"}));
    EXPECT_EQ(cellsOf(board, 8), "xo--oxoo");
    EXPECT_FALSE(model->starting);
    EXPECT_FALSE(model->hasSelection());
    EXPECT_EQ(model->pegCount, 2);
    EXPECT_EQ(model->jumps, 0);
}

TEST_F(PegModelTest, SelectingMovesTheMarkWithAClick)
{
    open("xxxx"
         "oooo"
         "oooo"
         "oooo");
    takeAway(3);
    model->select(4); // an empty hole: nothing
    EXPECT_TRUE(view->calls.empty());
    model->select(1);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"click", "drawCell 1"}));
    EXPECT_EQ(cellsOf(board, 4), "xXxo");
    view->calls.clear();
    model->select(2);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"drawCell 1", "click", "drawCell 2"}));
    EXPECT_EQ(cellsOf(board, 4), "xxXo");
    view->calls.clear();
    model->select(2);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"drawCell 2", "click", "drawCell 2"}));
    EXPECT_EQ(cellsOf(board, 4), "xxXo");
    EXPECT_EQ(model->selected, 2u);
    model->select(7); // an empty hole keeps the selection
    EXPECT_EQ(model->selected, 2u);
}

TEST_F(PegModelTest, JumpRules)
{
    struct Case {
        const char* what;
        const char* board; // the spare peg in the last cell is taken away first
        bool wrap;
        CellIndex from, over;
        const char* after; // "" when the press is refused
    } cases[] = {
        {"legal jump along axis 0", "oooo xxo- oooo ooox", false, 4, 5, "oooo oox- oooo oooo"},
        {"legal jump along axis 1", "oxoo oxoo oooo ooox", false, 1, 5, "oooo oooo oxoo oooo"},
        {"jump down along axis 1", "oooo oooo oxoo oxox", false, 13, 9, "oooo oxoo oooo oooo"},
        {"off the low edge without wrap", "oooo xxoo oooo ooox", false, 5, 4, ""},
        {"off the high edge without wrap", "oooo ooxx oooo ooox", false, 6, 7, ""},
        {"off the low edge with wrap", "oooo xxoo oooo ooox", true, 5, 4, "oooo ooox oooo oooo"},
        {"from 2 over 3 lands on 0 with wrap", "oooo ooxx oooo ooox", true, 6, 7, "oooo xooo oooo oooo"},
        {"from 3 over 0 lands on 1 with wrap", "oooo xoox oooo ooox", true, 7, 4, "oooo oxoo oooo oooo"},
        {"landing on a peg", "oooo xxxo oooo ooox", false, 4, 5, ""},
        {"landing on no hole", "oooo xx-o oooo ooox", false, 4, 5, ""},
        {"over an empty hole", "oooo xoxo oooo ooox", false, 4, 5, ""},
        {"diagonal neighbour", "oooo xooo oxoo ooox", false, 4, 9, ""},
        {"two steps away", "oooo xoxo oooo ooox", false, 4, 6, ""},
        {"pressing the selected peg", "oooo xxoo oooo ooox", false, 4, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.board;
        open(text, c.wrap);
        takeAway(15);
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        text[15] = 'o';
        model->select(c.from);
        view->calls.clear();
        const int32_t pegs = model->pegCount;

        model->jumpOver(c.over);
        EXPECT_FALSE(model->hasSelection());
        const std::string drawFrom = "drawCell " + std::to_string(c.from);
        if (*c.after) {
            std::string after = c.after;
            after.erase(std::remove(after.begin(), after.end(), ' '), after.end());
            EXPECT_EQ(cellsOf(board, 16), after);
            EXPECT_EQ(model->pegCount, pegs - 1);
            EXPECT_EQ(model->jumps, 1);
            const size_t land = after.find('x');
            EXPECT_EQ(view->calls, (std::vector<std::string>{drawFrom, "click", drawFrom,
                                                             "drawCell " + std::to_string(c.over),
                                                             "drawCell " + std::to_string(land),
                                                             "showVictory 1 1"}));
        } else {
            EXPECT_EQ(cellsOf(board, 16), text);
            EXPECT_EQ(model->pegCount, pegs);
            EXPECT_EQ(model->jumps, 0);
            EXPECT_EQ(view->calls, std::vector<std::string>{drawFrom});
        }
    }
}

TEST_F(PegModelTest, JumpsAlongTheHigherAxes)
{
    // Axis 2 runs from block to block, axis 3 from row of blocks to row.
    std::string text(64, 'o');
    text[0] = text[16] = text[63] = 'x';
    open(text, false, 0, 3);
    takeAway(63);
    model->select(0);
    model->jumpOver(16);
    EXPECT_EQ(board.cellAt(32), 2u);
    EXPECT_EQ(model->jumps, 1);

    std::string four(256, 'o');
    four[255] = four[254] = four[191] = 'x';
    open(four, true, 0, 4);
    takeAway(254);
    model->select(255);
    model->jumpOver(191); // 3 over 2 along axis 3 lands on 1
    EXPECT_EQ(board.cellAt(127), 2u);
    EXPECT_EQ(model->jumps, 1);
}

TEST_F(PegModelTest, TheJumpLeavingOnePegWinsOnce)
{
    // A line of three pegs: two jumps, one victory, the last peg still selectable.
    open("xxox"
         "oooo"
         "oooo"
         "ooox", true);
    takeAway(15);
    model->select(0);
    model->jumpOver(1);
    EXPECT_TRUE(view->only("showVictory").empty());
    EXPECT_FALSE(model->won);
    model->select(2);
    model->jumpOver(3);
    ASSERT_TRUE(model->won);
    // 2 over 3 with wrap lands on 0.
    EXPECT_EQ(cellsOf(board, 4), "xooo");
    EXPECT_EQ(view->only("showVictory"), std::vector<std::string>{"showVictory 2 2"});
    EXPECT_EQ(view->calls.back(), "showVictory 2 2");
    view->calls.clear();
    model->select(0);
    EXPECT_EQ(model->selected, 0u);
    model->jumpOver(1);
    EXPECT_TRUE(view->only("showVictory").empty());
    EXPECT_EQ(model->pegCount, 1);
}

TEST_F(PegModelTest, OnlyLevelTwoVictoriesCount)
{
    for (int level = 0; level <= 2; ++level) {
        const int32_t before = pegWins;
        open("xxoo"
             "oooo"
             "oooo"
             "ooox", false, level);
        takeAway(15);
        model->select(0);
        model->jumpOver(1);
        EXPECT_EQ(view->only("showVictory").size(), 1u) << level;
        EXPECT_EQ(pegWins, before + (level == 2 ? 1 : 0)) << level;
    }
    // The rules, and so the count, do not depend on there being a view.
    const int32_t before = pegWins;
    data.put("b2-2n.peg", "xxoo oooo oooo ooox");
    PegModel quiet(&board, 2, 2, false, nullptr);
    quiet.select(15);
    quiet.select(0);
    quiet.jumpOver(1);
    EXPECT_TRUE(quiet.won);
    EXPECT_EQ(pegWins, before + 1);
}

TEST_F(PegModelTest, PositionsThatCannotBeWon)
{
    // Two pegs: taking one away leaves one, but only a jump can win.
    open("xoox oooo oooo oooo");
    model->select(0);
    EXPECT_EQ(model->pegCount, 1);
    EXPECT_FALSE(model->won);
    // Stuck pegs report nothing at all.
    model->select(3);
    view->calls.clear();
    model->jumpOver(3);
    EXPECT_EQ(view->calls, std::vector<std::string>{"drawCell 3"});

    // A peg stored past the cells in play still counts, so the last peg on
    // the board is no victory.
    open("xxox oooo oooo oooo x");
    EXPECT_EQ(board.cellAt(16), 2u);
    takeAway(3);
    model->select(0);
    model->jumpOver(1);
    EXPECT_EQ(model->pegCount, 2);
    EXPECT_FALSE(model->won);
    EXPECT_TRUE(view->only("showVictory").empty());
}

TEST_F(PegModelTest, JumpWithoutASelectionDoesNothing)
{
    // "No selection" is one past the last cell, which the board would read
    // as cell 0 of a 4-D board.
    std::string text(256, 'o');
    text[0] = text[1] = text[5] = 'x';
    open(text, true, 0, 4);
    takeAway(5);
    model->jumpOver(1);
    EXPECT_TRUE(view->calls.empty());
    EXPECT_EQ(board.cellAt(0), 2u);
    EXPECT_EQ(model->jumps, 0);
}
