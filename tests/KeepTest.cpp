// The saved game's record: every game, mid-game, written and built again on
// the dummy driver's screen shows the very same pixels, and the next presses
// (a new game among them, which draws random numbers) change it exactly as
// they change the game that was never put away; a help page comes back over
// its game; a picture on show comes back as the state it leads to; and the
// reader refuses every record it cannot trust.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "games/bombsquad/BombSquadController.h"
#include "games/flipflop/FlipFlopController.h"
#include "games/life/LifeController.h"
#include "games/maze/MazeController.h"
#include "games/peg/PegController.h"
#include "games/tile/TileController.h"
#include "screens/MainMenu.h"
#include "shell/Keep.h"
#include "shell/SavedGame.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;
using testing_support::ScreenRecorder;

namespace {

// A press and release: on a cell (cell >= 0), or on a panel button (-1 - i).
struct Press {
    // Zero and above is a cell index; below zero, -1 - target is the index into panelButtons, so
    // -1 is button 0 and -8 is button 7.
    int target;
    int button = 1;
};

// press() undoes the sum: -1 - (-8) is 7, the index in panelButtons.
constexpr int newGameButton = -1 - 7;
constexpr int helpButton = -1 - 9;

// One row of the round-trip test. The midGame presses are played before the record is taken, the
// next presses after it.
struct GameCase {
    const char* name;
    int screen;
    int dims, level;
    bool wrap;
    // Chooses the presses that make a mid-game from the game as laid.
    std::function<std::vector<Press>(const Board&, Controller*)> midGame;
    // Played twice, on the game that was never put away and on the restored one. The last is the
    // new game button in each row, so the random stream is compared as well as the board.
    std::vector<Press> next;  // the three presses after
};

// gtest finds this by its name and signature and prints the case's name on a failure, instead of
// the raw bytes of the struct.
void PrintTo(const GameCase& g, std::ostream* out) { *out << g.name; }

// Gives null when the controller is of another type, so the tests that assert on the result also
// check which screen was opened.
template <typename C>
C* as(Controller* c) { return dynamic_cast<C*>(c); }

// A covered, safe cell with no bomb near, and a covered bomb: an uncovered
// area and a flag.
std::vector<Press> bombSquadMidGame(const Board& board, Controller* c)
{
    // Only the first cellCount[dims] cells belong to the game; the board array has room for the
    // largest one.
    const int n = cellCount[as<BombSquadController>(c)->dims];
    int open = -1, bomb = -1;
    for (int i = 0; i < n; ++i) {
        const uint32_t w = board.cellAt(CellIndex(i));
        // The bomb count has to be zero so that the press uncovers an area and not just a single
        // cell.
        if (open < 0 && !(w & bombBit) && (w & bombCountMask) == 0)
            open = i;
        if (bomb < 0 && (w & bombBit))
            bomb = i;
    }
    // The first press uses the default button 1 and uncovers, the second uses button 3 and flags.
    // A -1 left by the search would be read by press() as panel button 0, so the board must have
    // both kinds of cell.
    return {{open}, {bomb, 3}};
}

// The peg taken away first, then a peg chosen with the right button: the
// phase of a game under way with a peg chosen.
std::vector<Press> pegMidGame(const Board& board, Controller* c)
{
    // The pegs are picked from the board as it was laid, before any press is made: the first two
    // in index order.
    const int n = cellCount[as<PegController>(c)->dims];
    std::vector<Press> presses;
    for (int i = 0; i < n && presses.size() < 2; ++i) {
        // The list is still empty for the first peg, which gets button 1; the second gets button
        // 3.
        if (board.cellAt(CellIndex(i)) & pegPegBit)
            presses.push_back({i, presses.empty() ? 1 : 3});
    }
    return presses;
}

std::vector<GameCase> gameCases()
{
    // Wraps a list of presses that does not depend on how the board was laid. The list is captured
    // by value because the returned function outlives this call.
    auto fixed = [](std::vector<Press> presses) {
        return [presses](const Board&, Controller*) { return presses; };
    };
    // Cell numbers must fit the dimensions: a 4D board runs from 0 to 255, a 2D one from 0 to 15,
    // which is why the second row stops at {15}.
    return {
        {"FlipFlop4D", flipFlopScreen, 4, 1, true, fixed({{0}, {37}, {200}}), {{5}, {255}, {newGameButton}}},
        {"FlipFlop2D", flipFlopScreen, 2, 2, false, fixed({{0}, {9}}), {{5}, {15}, {newGameButton}}},
        {"BombSquad4D", bombSquadScreen, 4, 0, true, bombSquadMidGame, {{200, 3}, {201, 3}, {newGameButton}}},
        {"Maze4D", mazeScreen, 4, 1, false, fixed({{1}, {2}, {3}, {4}, {16}, {64}}), {{0}, {48}, {newGameButton}}},
        {"Peg4D", pegScreen, 4, 1, true, pegMidGame, {{129, 3}, {130, 3}, {newGameButton}}},
        {"Tile4D", tileScreen, 4, 2, true, fixed({{252}, {240}, {15}}), {{0}, {3}, {newGameButton}}},
        {"Life4D", lifeScreen, 4, 0, true, fixed({{5}, {6}, {7}, {21}, {0, 3}}), {{100}, {0, 3}, {newGameButton}}},
    };
}

// The new controller belongs to the caller; the tests store it in the fixture, whose forget() and
// TearDown() delete it. A screen value not listed falls through to Life.
Controller* makeGame(int screen, SDL_Surface* surface, Board* board, int dims, int level, bool wrap)
{
    switch (screen) {
    case flipFlopScreen:
        return new FlipFlopController(surface, nullptr, board, dims, level, wrap);
    case bombSquadScreen:
        return new BombSquadController(surface, nullptr, board, dims, level, wrap);
    case mazeScreen:
        return new MazeController(surface, nullptr, board, dims, level, wrap);
    case pegScreen:
        return new PegController(surface, nullptr, board, dims, level, wrap);
    case tileScreen:
        return new TileController(surface, nullptr, board, dims, level, wrap);
    default:
        return new LifeController(surface, nullptr, board, dims, level, wrap);
    }
}

// Holds the one board and the one controller a test works on. Restoring reuses the same board and
// screen, so forget() has to spoil them first, or leftovers of the old game could pass for a
// restored one.
class KeepTest : public testing_support::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // helpTrail and pegWins are globals that outlive a test, so values left by an earlier test
        // must not reach the next one.
        helpTrail = 0;
        pegWins = 0;
    }
    void TearDown() override
    {
        // The controller was built on the screen's surface, so it goes before the base class takes
        // its own things down.
        delete controller;
        controller = nullptr;
        ScreenTest::TearDown();
    }

    // The screen's colours, row by row.
    std::vector<uint32_t> shot() const
    {
        std::vector<uint32_t> out;
        out.reserve(800 * 600);
        // The pixels are read directly, and SDL asks for the surface to be locked while that is
        // done.
        SDL_LockSurface(screen);
        for (int y = 0; y < 600; ++y) {
            // Rows are found through pitch, which counts bytes and may be more than 800 * 4;
            // stepping by the width alone could slant the picture.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(screen->pixels) +
                                                                y * screen->pitch);
            for (int x = 0; x < 800; ++x)
                out.push_back(row[x] & colourBits());
        }
        SDL_UnlockSurface(screen);
        return out;
    }

    // Counts the pixels that differ, so a failure prints one number and not two lists of 480000
    // colours. Only the common length is compared, which is enough for two results of shot().
    static int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        int count = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            count += a[i] != b[i];
        return count;
    }

    // Aims at the middle of the cell or button and sends the press (false) and then the release
    // (true) at the same point, with the same mouse button.
    void press(const Press& p)
    {
        int x, y;
        if (p.target >= 0) {
            // The place of a cell depends on the number of dimensions, so this needs a live
            // controller of the game being played.
            const Pixel at = cellToPixel(CellIndex(p.target), controller->dims);
            x = at.x + cellPitch / 2;
            y = at.y + cellPitch / 2;
        } else {
            const ButtonRect& r = panelButtons[-1 - p.target];
            x = r.x + r.w / 2;
            y = r.y + r.h / 2;
        }
        controller->mouseEvent(false, x, y, p.button);
        controller->mouseEvent(true, x, y, p.button);
    }

    // Puts the run somewhere else entirely: another board, other run
    // values, another random stream, a screen of another colour.
    void forget()
    {
        delete controller;
        controller = nullptr;
        board.fillBoard(0x5A5A5A5Au);
        helpTrail = 77;
        pegWins = 9;
        // If the restored game did not bring back its own seed, a new game would now be laid from
        // this stream and its pixels would differ.
        std::srand(4242);
        SDL_FillRect(screen, nullptr, rgb(200, 30, 90));
    }

    Board board;
    Controller* controller = nullptr;
    ScreenRecorder recorder;  // pauses are counted, not slept
};

// Joins the fixture with gtest's parameter, so the test body below runs once for each row of
// gameCases().
class KeepEveryGame : public KeepTest, public testing::WithParamInterface<GameCase> {};

// Plays a game to its middle, takes a record, plays on and keeps a shot after each press. Then it
// wipes the run, starts from the record, repeats the same presses and expects the same shots and
// the same final state.
TEST_P(KeepEveryGame, ComesBackPixelForPixelAndGoesOnAsBefore)
{
    const GameCase& g = GetParam();
    // Fixes the layout, so the presses chosen for the mid-game are the same on each run of the
    // test.
    std::srand(1234);
    pegWins = 1;
    helpTrail = 33;
    controller = makeGame(g.screen, screen, &board, g.dims, g.level, g.wrap);
    for (const Press& p : g.midGame(board, controller))
        press(p);

    Keeper keeper;
    // settle() answers true when the state differs from the one last seen, and a fresh keeper has
    // seen none.
    ASSERT_TRUE(keeper.settle(controller));
    // Copied now, because the keeper goes on settling below and its record moves on with the game.
    const std::vector<uint8_t> record = keeper.record();
    ASSERT_FALSE(record.empty());
    EXPECT_FALSE(keeper.settle(controller)) << "nothing changed: no new record, no new seed";
    SavedGame before;
    ASSERT_TRUE(captureGame(controller, before));
    const std::vector<uint32_t> left = shot();
    std::vector<std::vector<uint32_t>> after;
    for (const Press& p : g.next) {
        press(p);
        // Settling can bring a new seed with the new record, so it is called after each press here
        // and at the same points after the restore. Leaving it out of one run could send the two
        // random streams apart.
        keeper.settle(controller);
        after.push_back(shot());
    }
    SavedGame end;
    ASSERT_TRUE(captureGame(controller, end));

    forget();
    Keeper restored;
    // Set to a value other than the expected one, so the check below shows that start() wrote it.
    Keeper::Start how = Keeper::Start::nothing;
    controller = restored.start(record.data(), record.size(), screen, nullptr, &board, how);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(how, Keeper::Start::restored);
    // forget() had set these to 77 and 9, so 33 and 1 can only have come from the record.
    EXPECT_EQ(helpTrail, 33);
    EXPECT_EQ(pegWins, 1);
    SavedGame back;
    ASSERT_TRUE(captureGame(controller, back));
    // The seed alone is made equal; the byte comparison that follows then covers all the rest of
    // the record.
    back.seed = before.seed;
    EXPECT_EQ(writeSavedGame(back), writeSavedGame(before));
    EXPECT_EQ(differing(shot(), left), 0) << "the screen as the player left it";
    EXPECT_FALSE(restored.settle(controller)) << "the restored game is the state last seen";
    for (size_t i = 0; i < g.next.size(); ++i) {
        press(g.next[i]);
        // The same call at the same point as in the first run, to keep the random numbers in step.
        restored.settle(controller);
        EXPECT_EQ(differing(shot(), after[i]), 0) << "press " << i + 1 << " after the restore";
    }
    SavedGame again;
    ASSERT_TRUE(captureGame(controller, again));
    // As with the first comparison, the seed is left out and the remaining state has to match to
    // the byte.
    again.seed = end.seed;
    EXPECT_EQ(writeSavedGame(again), writeSavedGame(end));
}

// gtest allows only letters, digits and underscores in a test's name, so the name field of a case
// must keep to them.
INSTANTIATE_TEST_SUITE_P(Keep, KeepEveryGame, testing::ValuesIn(gameCases()),
                         [](const testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

// A help page opened from the top page's first button comes back over the
// same game, and the run's trail stays what the pages made it.
TEST_F(KeepTest, AHelpPageComesBackOverItsGame)
{
    std::srand(99);
    controller = makeGame(mazeScreen, screen, &board, 3, 0, true);
    press({1});
    press({helpButton});
    View& view = as<MazeController>(controller)->view;
    ASSERT_NE(view.help, nullptr);
    ASSERT_GT(view.help->buttonCount, 0u);
    // A copy, because the press leads to another page while the release still needs the same
    // coordinates.
    const Help::Button b = view.help->buttons[0];
    controller->mouseEvent(false, int(b.x + 1), int(b.y + 1), 1);
    controller->mouseEvent(true, int(b.x + 1), int(b.y + 1), 1);
    ASSERT_NE(view.help, nullptr);
    // Kept as a string of its own: forget() deletes the controller, and with it the view this page
    // was read from.
    const std::string page = view.help->page;
    // Makes sure the button led somewhere. Coming back on the top page would not prove that the
    // page's name was recorded.
    ASSERT_NE(page, "top");
    // Read after the pages were opened and before forget() overwrites the global with 77.
    const int32_t trail = helpTrail;
    Keeper keeper;
    ASSERT_TRUE(keeper.settle(controller));
    const std::vector<uint8_t> record = keeper.record();
    const std::vector<uint32_t> left = shot();

    forget();
    Keeper restored;
    Keeper::Start how;
    controller = restored.start(record.data(), record.size(), screen, nullptr, &board, how);
    ASSERT_NE(as<MazeController>(controller), nullptr);
    View& back = as<MazeController>(controller)->view;
    ASSERT_NE(back.help, nullptr);
    EXPECT_EQ(std::string(back.help->page), page);
    EXPECT_EQ(helpTrail, trail);
    EXPECT_EQ(differing(shot(), left), 0);
    // Any panel button closes it over the same maze.
    press({helpButton});
    EXPECT_EQ(back.help, nullptr);
    // The first press had moved the player to cell 1, so this shows that the maze under the page
    // is the one that was left.
    EXPECT_NE(board.cellAt(1) & playerBit, 0u);
}

// A game lost with the defeat picture on show: the record taken during the
// picture's pause is the board the picture leads to.
TEST_F(KeepTest, APictureOnShowComesBackAsTheStateItLeadsTo)
{
    std::srand(5);
    controller = makeGame(bombSquadScreen, screen, &board, 2, 2, true);
    int bomb = -1;
    // Two dimensions make 16 cells. The search stops at the first bomb, since bomb is then no
    // longer negative.
    for (int i = 0; i < 16 && bomb < 0; ++i)
        bomb = (board.cellAt(CellIndex(i)) & bombBit) ? i : -1;
    ASSERT_GE(bomb, 0);
    Keeper keeper;
    std::vector<uint8_t> during;
    // Runs inside press(), while the game is in its pause. The length 3000 picks out the defeat
    // picture from other pauses, and settle() is not called for those, so they cannot use up the
    // change it reports.
    recorder.duringPauses([&](uint32_t ms) {
        if (ms == 3000 && keeper.settle(controller))
            during = keeper.record();
    });
    press({bomb});
    ASSERT_FALSE(during.empty()) << "the defeat picture's pause was seen";
    // Taken once press() has returned and the picture is gone. The record was made earlier, with
    // the picture still up, and must nevertheless lead to this board.
    const std::vector<uint32_t> shown = shot();

    forget();
    Keeper restored;
    Keeper::Start how;
    controller = restored.start(during.data(), during.size(), screen, nullptr, &board, how);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(as<BombSquadController>(controller)->model->gameOver);
    EXPECT_EQ(differing(shot(), shown), 0) << "the whole board shown, no picture";
}

TEST_F(KeepTest, TheMenuComesBackWithTheRunsValues)
{
    controller = new MainMenuController(screen, &board);
    // Set after the menu was built, so the record has to take the values as they stand when it
    // settles.
    helpTrail = lifeUnlockValue;
    pegWins = 1;
    Keeper keeper;
    ASSERT_TRUE(keeper.settle(controller));
    const std::vector<uint8_t> record = keeper.record();
    // A menu has no game part: 16 bytes of header, where a game's record would go on with its
    // dimensions, and 4 bytes of checksum.
    EXPECT_EQ(record.size(), 20u);
    const std::vector<uint32_t> left = shot();
    forget();
    Keeper restored;
    Keeper::Start how;
    controller = restored.start(record.data(), record.size(), screen, nullptr, &board, how);
    ASSERT_NE(as<MainMenuController>(controller), nullptr);
    EXPECT_EQ(differing(shot(), left), 0);
    // Life opens from the free strip, as before the reload.
    controller->mouseEvent(false, 100, 300, 1);
    // The click is expected to raise the restored 1 to 2. Had the 9 from forget() stayed, the sum
    // would not fit.
    EXPECT_EQ(pegWins, 2);
}

// ---------------------------------------------------------------------------
// The reader's refusals.

// A valid record of each game, from a model laid with no view.
SavedGame validGame(int screen)
{
    Board board;
    SavedGame s;
    s.screen = screen;
    s.dims = 4;
    s.level = 1;
    s.wrap = true;
    s.helpTrail = 12;
    s.pegWins = 3;
    s.seed = 77;
    int32_t* v = s.values;
    // Gives the same layout each time, so a refusal that changes a given cell meets the same word
    // on each run.
    std::srand(8);
    switch (screen) {
    case flipFlopScreen: {
        FlipFlopModel m(&board, 4, 1, true, nullptr);
        v[0] = m.litCount, v[1] = 2, v[2] = m.par, v[3] = 0;
        break;
    }
    case bombSquadScreen: {
        BombSquadModel m(&board, 4, 1, true, nullptr);
        // In order: bombs, flags, covered cells. No flag is set on a board just laid, so the
        // second is 0.
        v[0] = m.bombCount, v[1] = 0, v[2] = m.coveredCount, v[3] = 0;
        break;
    }
    case mazeScreen: {
        MazeModel m(&board, 4, 1, true, nullptr);
        // The player's cell, the goal, then the steps and the revisits. With 0 steps, a single
        // revisit is already one too many.
        v[0] = 0, v[1] = int32_t(m.goal), v[2] = 0, v[3] = 0, v[4] = 0;
        break;
    }
    case pegScreen: {
        PegModel m(&board, 4, 1, true, nullptr);
        // 256 is one past the last cell and stands for no peg chosen. The 1 in v[3] says that the
        // first peg is still to be taken away.
        v[0] = 256, v[1] = m.pegCount, v[2] = 0, v[3] = 1, v[4] = 0;
        break;
    }
    case tileScreen: {
        TileModel m(&board, 4, 1, true, nullptr);
        v[0] = int32_t(m.gap), v[1] = 0, v[2] = 0;
        break;
    }
    default:
        board.fillBoard(0);
        // One live cell on an otherwise empty board.
        board.cellAt(3) = 1;
        break;
    }
    // Copies the whole board array, whatever number of cells the game uses.
    for (unsigned i = 0; i < Board::size; ++i)
        s.cells[i] = board.cellAt(CellIndex(i));
    return s;
}

// Record bytes: where the counters and the cells begin, for a game record
// with no help page.
constexpr size_t valuesAt = 21;
// Each counter takes 4 bytes, so three counters would put the cells at 21 + 12 = 33. A help page's
// name would push all of this further back, which is why these offsets need a record without one.
size_t cellsAt(const SavedGame& s) { return valuesAt + 4 * size_t(savedValueCount(s.screen)); }

// Writes the lowest byte first, so 256 becomes 0, 1, 0, 0. It overwrites in place and never grows
// the record: at + 4 must not pass its end.
void put32(std::vector<uint8_t>& r, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        r[at + i] = uint8_t(v >> (8 * i));
}

// The checksum covers all but the last four bytes and is written over those four. In a shortened
// record that means the last four bytes left. The record must have at least four, or the
// subtraction would wrap round.
void fixChecksum(std::vector<uint8_t>& r) { put32(r, r.size() - 4, savedGameChecksum(r.data(), r.size() - 4)); }

// One way to spoil a valid record and the answer the reader must give. The spoiler also gets the
// game the record was written from, to find cells and counters by their original values.
struct Refusal {
    const char* name;
    int screen;
    // Spoils the record; fixChecksum is applied after unless raw is set.
    std::function<void(std::vector<uint8_t>&, const SavedGame&)> spoil;
    SavedGameCheck expected;
    // Set where the checksum is itself the point, or where no room is left for a new one.
    // Otherwise a fresh checksum lets the reader get past it to the fault being tested.
    bool raw = false;
};

std::vector<Refusal> refusals()
{
    using C = SavedGameCheck;
    // These two helpers turn a cell or counter number into a byte offset. The cases capture them
    // by value, since they are called long after this function has returned.
    auto cell = [](std::vector<uint8_t>& r, const SavedGame& s, int i, uint32_t w) { put32(r, cellsAt(s) + 4 * i, w); };
    auto value = [](std::vector<uint8_t>& r, int i, int32_t v) { put32(r, valuesAt + 4 * i, uint32_t(v)); };
    return {
        {"Empty", tileScreen, [](auto& r, auto&) { r.clear(); }, C::foreign, true},
        {"TruncatedToTheMagic", tileScreen, [](auto& r, auto&) { r.resize(4); }, C::damaged, true},
        {"TruncatedByOneByte", tileScreen, [](auto& r, auto&) { r.pop_back(); }, C::damaged, true},
        {"TruncatedBeforeTheCells", tileScreen, [](auto& r, auto&) { r.resize(40); }, C::damaged},
        {"TruncatedInsideTheHeader", tileScreen, [](auto& r, auto&) { r.resize(12); }, C::damaged},
        {"AMenuWithMoreAfterIt", tileScreen, [](auto& r, auto&) { r[5] = 255; }, C::damaged},
        {"OneByteLonger", tileScreen, [](auto& r, auto&) { r.push_back(0); }, C::damaged},
        {"LongerThanAnyRecord", tileScreen, [](auto& r, auto&) { r.resize(savedGameMaxSize + 1); }, C::damaged},
        {"WrongChecksum", tileScreen, [](auto& r, auto&) { r.back() ^= 1; }, C::damaged, true},
        {"ACellChangedUnderTheChecksum", tileScreen, [](auto& r, auto&) { r[100] ^= 4; }, C::damaged, true},
        {"ForeignMagic", tileScreen, [](auto& r, auto&) { r[0] = 'P'; }, C::foreign},
        {"OtherVersion", tileScreen, [](auto& r, auto&) { r[4] = savedGameVersion + 1; }, C::otherVersion},
        {"ScreenSix", tileScreen, [](auto& r, auto&) { r[5] = 6; }, C::outOfBounds},
        {"FlagsByteSet", tileScreen, [](auto& r, auto&) { r[7] = 1; }, C::outOfBounds},
        {"NegativePegWins", tileScreen, [](auto& r, auto&) { r[11] = 0x80; }, C::outOfBounds},
        {"FiveDimensions", tileScreen, [](auto& r, auto&) { r[16] = 5; }, C::outOfBounds},
        {"OneDimension", tileScreen, [](auto& r, auto&) { r[16] = 1; }, C::outOfBounds},
        {"LevelThree", tileScreen, [](auto& r, auto&) { r[17] = 3; }, C::outOfBounds},
        {"WrapTwo", tileScreen, [](auto& r, auto&) { r[18] = 2; }, C::outOfBounds},
        {"PageNameTooLong", tileScreen, [](auto& r, auto&) { r[19] = 128; }, C::outOfBounds},
        {"PageNameLeavesTheFolder",
         tileScreen,
         [](auto& r, auto&) {
             // The length byte and the inserted characters agree, so the record's size still adds
             // up and only the name itself is left to refuse.
             r[19] = 5;
             const char* name = "../ab";
             r.insert(r.begin() + 20, name, name + 5);
         },
         C::outOfBounds},
        {"CounterCountWrong", tileScreen, [](auto& r, auto&) { r[20] = 4; }, C::outOfBounds},
        {"TileGapOffTheBoard", tileScreen, [=](auto& r, auto&) { value(r, 0, 256); }, C::outOfBounds},
        {"TileGapNotWhereTheHighestIs", tileScreen, [=](auto& r, auto&) { value(r, 0, 0); }, C::outOfBounds},
        {"TileNegativeMoves", tileScreen, [=](auto& r, auto&) { value(r, 1, -1); }, C::outOfBounds},
        {"TileWonTwo", tileScreen, [=](auto& r, auto&) { value(r, 2, 2); }, C::outOfBounds},
        {"TileATileTwice", tileScreen, [=](auto& r, auto& s) { cell(r, s, 1, s.cells[0]); }, C::outOfBounds},
        {"TileATileOffTheBoard", tileScreen, [=](auto& r, auto& s) { cell(r, s, 0, 256); }, C::outOfBounds},
        {"FlipFlopWordTwo", flipFlopScreen, [=](auto& r, auto& s) { cell(r, s, 9, 2); }, C::outOfBounds},
        {"FlipFlopLitCountWrong", flipFlopScreen, [=](auto& r, auto& s) { value(r, 0, s.values[0] + 1); },
         C::outOfBounds},
        {"FlipFlopWonTwo", flipFlopScreen, [=](auto& r, auto&) { value(r, 3, 2); }, C::outOfBounds},
        {"FlipFlopParNotTheTables", flipFlopScreen, [=](auto& r, auto&) { value(r, 2, 1000); }, C::outOfBounds},
        {"BombSquadCountWrong", bombSquadScreen, [=](auto& r, auto& s) { cell(r, s, 0, s.cells[0] ^ 1); },
         C::outOfBounds},
        {"BombSquadBombUncoveredInPlay", bombSquadScreen,
         [=](auto& r, auto& s) {
             for (int i = 0; i < 256; ++i)
                 if (s.cells[i] & bombBit) {
                     cell(r, s, i, s.cells[i] | uncoveredBit);
                     // The covered count goes down along with the uncovered cell, so the counts
                     // still agree and what remains wrong is a bomb uncovered in a game still
                     // going on.
                     value(r, 2, s.values[2] - 1);
                     return;
                 }
         },
         C::outOfBounds},
        {"BombSquadBombsNotTheLevels", bombSquadScreen, [](auto& r, auto&) { r[17] = 2; }, C::outOfBounds},
        {"BombSquadFlagsWrong", bombSquadScreen, [=](auto& r, auto&) { value(r, 1, 1); }, C::outOfBounds},
        {"BombSquadBitsUnknown", bombSquadScreen, [=](auto& r, auto& s) { cell(r, s, 4, s.cells[4] | 0x10000); },
         C::outOfBounds},
        {"MazePlayerOffTheBoard", mazeScreen, [=](auto& r, auto&) { value(r, 0, 256); }, C::outOfBounds},
        {"MazeTwoPlayers", mazeScreen, [=](auto& r, auto& s) { cell(r, s, 5, s.cells[5] | playerBit); },
         C::outOfBounds},
        {"MazeGoalMoved", mazeScreen, [=](auto& r, auto&) { value(r, 1, 3); }, C::outOfBounds},
        {"MazeMoreRevisitsThanSteps", mazeScreen, [=](auto& r, auto&) { value(r, 3, 1); }, C::outOfBounds},
        {"MazeBitsUnknown", mazeScreen, [=](auto& r, auto& s) { cell(r, s, 7, s.cells[7] | 0x1000000); },
         C::outOfBounds},
        {"PegChosenPastTheBoard", pegScreen,
         [=](auto& r, auto&) {
             // 256 would be accepted as no peg chosen, so the first bad value is 257.
             value(r, 0, 257);
             // Moves past the opening phase, in which a chosen peg is refused for another reason.
             value(r, 3, 0);
         },
         C::outOfBounds},
        {"PegMarkedWithNoPegChosen", pegScreen,
         [=](auto& r, auto& s) {
             // With the first peg already gone a chosen peg is allowed, but v[0] still says 256.
             // The mark on the cell and the counter therefore contradict each other.
             value(r, 3, 0);
             for (int i = 0; i < 256; ++i)
                 if (s.cells[i] == pegPegBit) {
                     cell(r, s, i, pegPegBit | pegSelectedBit);
                     return;
                 }
         },
         C::outOfBounds},
        {"PegWordThree", pegScreen, [=](auto& r, auto& s) { cell(r, s, 0, 3); }, C::outOfBounds},
        {"PegCountWrong", pegScreen, [=](auto& r, auto& s) { value(r, 1, s.values[1] - 1); }, C::outOfBounds},
        {"PegChosenBeforeTheFirstPeg", pegScreen,
         [=](auto& r, auto& s) {
             for (int i = 0; i < 256; ++i)
                 if (s.cells[i] == pegPegBit) {
                     cell(r, s, i, pegPegBit | pegSelectedBit);
                     // The marked cell and the counter agree here and v[3] stays 1, so what is
                     // wrong is the moment: no peg can be chosen before the first is taken away.
                     value(r, 0, i);
                     return;
                 }
         },
         C::outOfBounds},
        {"LifeWordTwo", lifeScreen, [=](auto& r, auto& s) { cell(r, s, 3, 2); }, C::outOfBounds},
    };
}

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class KeepRefuses : public KeepTest, public testing::WithParamInterface<Refusal> {};

// Checks a spoiled record at two levels: readSavedGame() must name the expected reason, and
// Keeper::start() must return no controller and leave the board and the run's values alone.
TEST_P(KeepRefuses, ARecordItCannotTrustAndStartsNothing)
{
    const Refusal& c = GetParam();
    const SavedGame s = validGame(c.screen);
    std::vector<uint8_t> record = writeSavedGame(s);
    ASSERT_FALSE(record.empty());
    SavedGame read;
    // Proves that the record was good before it was spoiled, so the refusal below comes from the
    // change and not from validGame().
    ASSERT_EQ(readSavedGame(record.data(), record.size(), read), SavedGameCheck::taken) << "the case's own start";
    c.spoil(record, s);
    // The size test keeps fixChecksum() from reaching before the start of a record too short to
    // hold a checksum.
    if (!c.raw && record.size() >= 4)
        fixChecksum(record);
    // Compared as plain integers, so a failure prints the two numbers.
    EXPECT_EQ(int(readSavedGame(record.data(), record.size(), read)), int(c.expected));

    // Refused: no screen, and the run untouched, so the caller opens the menu.
    board.fillBoard(0x77);
    helpTrail = 5;
    pegWins = 0;
    Keeper keeper;
    Keeper::Start how = Keeper::Start::nothing;
    EXPECT_EQ(keeper.start(record.data(), record.size(), screen, nullptr, &board, how), nullptr);
    // Only a record of another version gets an answer of its own; the other reasons, an empty
    // record among them, come out as refused.
    EXPECT_EQ(how, c.expected == SavedGameCheck::otherVersion ? Keeper::Start::otherVersion : Keeper::Start::refused);
    // One cell stands for the whole board, which was filled with this value just before the call.
    EXPECT_EQ(board.cellAt(100), 0x77u);
    EXPECT_EQ(helpTrail, 5);
    EXPECT_EQ(pegWins, 0);
}

INSTANTIATE_TEST_SUITE_P(Keep, KeepRefuses, testing::ValuesIn(refusals()),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(KeepRecord, EveryGamesValidRecordIsTakenBackWhole)
{
    // Relies on the game screens being consecutive numbers from flipFlopScreen to lifeScreen.
    for (int screen = flipFlopScreen; screen <= lifeScreen; ++screen) {
        SavedGame s = validGame(screen);
        // A name in the record shifts the counters and cells by its five letters, so this also
        // covers the layout that the refusals do not use.
        s.helpPage = "about";
        const std::vector<uint8_t> record = writeSavedGame(s);
        ASSERT_FALSE(record.empty()) << screen;
        SavedGame back;
        ASSERT_EQ(readSavedGame(record.data(), record.size(), back), SavedGameCheck::taken) << screen;
        EXPECT_EQ(back.helpPage, "about");
        EXPECT_EQ(back.seed, 77u);
        EXPECT_EQ(std::memcmp(back.cells, s.cells, sizeof s.cells), 0);
        // Compares the full arrays, so counters that a game has no use for must come back equal
        // too.
        EXPECT_EQ(std::memcmp(back.values, s.values, sizeof s.values), 0);
    }
    // The checksum is zlib's CRC-32.
    const uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // The digits 1 to 9 are the customary check input for CRC-32, and this is its published
    // result.
    EXPECT_EQ(savedGameChecksum(text, sizeof text), 0xCBF43926u);
}

}  // namespace
