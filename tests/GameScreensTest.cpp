// What every game screen shows through the same frame: one whole-screen
// update per redraw, one 36x36 square per cell drawn, and the instruction
// lines each game writes on the panel, compared with the font's own drawing
// at the expected place.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Layout.h"
#include "games/bombsquad/BombSquadController.h"
#include "games/flipflop/FlipFlopController.h"
#include "games/life/LifeController.h"
#include "games/maze/MazeController.h"
#include "games/peg/PegController.h"
#include "games/tile/TileController.h"
#include "media/Font.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;
using testing_support::Update;

namespace {

struct Line {
    int y;
    const char* text;
};

struct Game {
    const char* name;
    std::function<Controller*(SDL_Surface*, Board*)> make;
    std::function<View&(Controller*)> viewOf;
    std::vector<Line> instructions;
};

template <typename GameController>
Game game(const char* name, std::vector<Line> instructions)
{
    return {name,
            [](SDL_Surface* screen, Board* board) -> Controller* {
                return new GameController(screen, nullptr, board, 2, 0, true);
            },
            [](Controller* c) -> View& { return static_cast<GameController*>(c)->view; }, instructions};
}

std::vector<Game> everyGame()
{
    return {
        game<FlipFlopController>("FlipFlop", {}),
        game<BombSquadController>("BombSquad", {{434, "Click on a tile to reveal it."},
                                                {474, "Right-click or Shift-click"},
                                                {498, "on a tile to flag it."}}),
        game<MazeController>("Maze", {}),
        game<PegController>("Peg", {{384, "Remove a peg to start."},
                                    {434, "Click the peg to jump with."},
                                    {474, "Then, click the peg"},
                                    {498, "to jump over."}}),
        game<TileController>("Tile", {{434, "Click on a tile to slide it."},
                                      {474, "Right-click or Shift-click"},
                                      {498, "to see the winning state."}}),
        game<LifeController>("Life", {{434, "Click a cell to toggle it."},
                                      {474, "Right-click or Shift-click"},
                                      {498, "anywhere to pass time."}}),
    };
}

// The frame alone, as a game without cells would draw it.
class BareFrame : public View {
public:
    BareFrame(SDL_Surface* screen, Board* board) : View(screen, nullptr, board, 2, 0, true) {}
    void drawCell(CellIndex) override {}
};

class GameScreens : public testing_support::ScreenTest {
protected:
    Board board;
};

}  // namespace

// Each screen is drawn with one whole-screen update when it opens and again
// for every new game; drawing a cell shows its square and nothing else, in
// two, three and four dimensions; none of it pauses.
TEST_F(GameScreens, RedrawsShowTheWholeScreenAndCellsTheirSquare)
{
    for (const Game& g : everyGame()) {
        SCOPED_TRACE(g.name);
        testing_support::ScreenRecorder seen;
        std::unique_ptr<Controller> controller(g.make(screen, &board));
        View& view = g.viewOf(controller.get());
        EXPECT_EQ(seen.updates(), std::vector<Update>{testing_support::wholeScreen});

        for (int dims : {3, 4, 2}) {
            const ButtonRect& r = panelButtons[dims - 2];
            controller->mouseEvent(false, r.x + 1, r.y + 1, 1);
            seen.clear();
            controller->mouseEvent(true, r.x + 1, r.y + 1, 1);
            ASSERT_EQ(view.dims, dims);
            EXPECT_EQ(seen.updates(), std::vector<Update>{testing_support::wholeScreen}) << dims << " dimensions";

            const CellIndex last = CellIndex(cellCount[dims]) - 1;
            for (CellIndex cell : {CellIndex(0), CellIndex(6), last}) {
                seen.clear();
                view.drawCell(cell);
                const Pixel at = cellToPixel(cell, dims);
                EXPECT_EQ(seen.updates(), (std::vector<Update>{{at.x, at.y, cellPitch, cellPitch}}))
                    << "cell " << cell << " in " << dims << " dimensions";
            }
        }
        EXPECT_TRUE(seen.delays().empty());
    }
}

// The colours of two surfaces of one format differ somewhere (the unused
// byte left out).
bool differ(const SDL_Surface* a, const SDL_Surface* b)
{
    const uint32_t colour = a->format->Rmask | a->format->Gmask | a->format->Bmask;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x)
            if ((ra[x] ^ rb[x]) & colour)
                return true;
    }
    return false;
}

// What the player sees is the screen as drawn after every step: presses,
// settings, the help page opened and closed, new games. A new game at the
// same settings shows the board and the New game button it was pressed on,
// and leaves the rest of the panel as the screen already shows it.
TEST_F(GameScreens, TheScreenShowsWhatWasDrawnAndANewGameOnlyTheBoardAndItsButton)
{
    constexpr int newGame = 7, help = 9, fourDims = 2, levelTwo = 5;
    const ButtonRect& again = panelButtons[newGame];
    const Update boardShown = {0, 0, 600, 600}, button = {again.x, again.y, again.w, again.h};
    for (const Game& g : everyGame()) {
        SCOPED_TRACE(g.name);
        testing_support::ScreenRecorder seen;
        std::unique_ptr<Controller> controller(g.make(screen, &board));
        // A press on a button and its release, on it or beside the panel.
        const auto press = [&](int b, bool releasedOn = true) {
            const ButtonRect& r = panelButtons[b];
            controller->mouseEvent(false, r.x + 3, r.y + 3, 1);
            controller->mouseEvent(true, releasedOn ? r.x + 3 : 300, releasedOn ? r.y + 3 : 300, 1);
        };
        const struct {
            const char* what;
            std::function<void()> act;
            bool newGameOnly;
        } steps[] = {
            {"a new game", [&] { press(newGame); }, true},
            {"another", [&] { press(newGame); }, true},
            {"four dimensions", [&] { press(fourDims); }, false},
            {"a new game at four", [&] { press(newGame); }, true},
            {"the help page", [&] { press(help); }, false},
            {"the help page closed", [&] { press(newGame); }, false},
            {"a new game after help", [&] { press(newGame); }, true},
            {"a press let go beside", [&] { press(newGame, false); }, false},
            {"a new game after it", [&] { press(newGame); }, true},
            {"level 2", [&] { press(levelTwo); }, false},
            {"a new game at level 2", [&] { press(newGame); }, true},
            {"a button's look changed and redrawn", [&] {
                 View& view = g.viewOf(controller.get());
                 view.lit[levelTwo] = !view.lit[levelTwo];
                 view.redraw();
             }, false},
        };
        ASSERT_NE(seen.shown(), nullptr);
        for (const auto& step : steps) {
            seen.clear();
            step.act();
            EXPECT_FALSE(differ(seen.shown(), screen)) << step.what << ": the screen shows what was drawn";
            if (step.newGameOnly) {
                EXPECT_EQ(seen.updates(), (std::vector<Update>{button, boardShown, button})) << step.what;
            }
        }
    }
}

// The panel shows the frame and exactly the game's lines, each centred on
// x = 700 at its height; the games without instructions leave the frame as
// it is.
TEST_F(GameScreens, InstructionsAreWrittenOnThePanelWhereEachGameSays)
{
    Font font;
    ASSERT_NE(font.image, nullptr);
    for (const Game& g : everyGame()) {
        SCOPED_TRACE(g.name);
        BareFrame frame(screen, &board);
        frame.redraw();
        const uint64_t plain = area(600, 0, 200, 600);
        for (const Line& line : g.instructions)
            font.drawText(screen, false, 700, line.y, "%s", line.text);
        const uint64_t expected = area(600, 0, 200, 600);
        if (!g.instructions.empty()) {
            EXPECT_NE(expected, plain) << "the lines show on the panel";
        }

        std::unique_ptr<Controller> controller(g.make(screen, &board));
        EXPECT_EQ(area(600, 0, 200, 600), expected);
        // Written again by every redraw.
        SDL_FillRect(screen, nullptr, 0);
        g.viewOf(controller.get()).redraw();
        EXPECT_EQ(area(600, 0, 200, 600), expected);
    }
}
