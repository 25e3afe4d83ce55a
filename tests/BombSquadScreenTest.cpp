// The BombSquad screen on the dummy driver's real surface: how cells and the
// revealed board are drawn, and how the controller turns presses into moves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Layout.h"
#include "games/bombsquad/BombSquadController.h"
#include "games/bombsquad/BombSquadModel.h"
#include "games/bombsquad/BombSquadView.h"
#include "media/Sound.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;
using testing_support::DataDir;
using testing_support::ScreenTest;

namespace {

constexpr uint32_t uncovered = 0x1000;
constexpr uint32_t bomb = 0x2000;
constexpr uint32_t flagged = 0x4000;

// Writes a w x h image of one colour under name; the loader tells the format
// by its contents, so a BMP serves under a .png name.
void putImage(const DataDir& data, const char* name, int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_FillRect(image, nullptr, SDL_MapRGB(image->format, r, g, b));
    SDL_SaveBMP(image, (data.root + "/data/" + name).c_str());
    SDL_FreeSurface(image);
}

// A view whose pauses do not wait and whose click is silent.
class QuietBombSquadView : public BombSquadView {
public:
    QuietBombSquadView(SDL_Surface* screen, Board* board, int dims = 2)
        : BombSquadView(screen, nullptr, board, dims, 0, true)
    {
    }
    void click() override { ++clicks; }
    void victoryPause() override {}
    void defeatPause() override {}
    int clicks = 0;
};

std::vector<uint32_t> words(const Board& board)
{
    std::vector<uint32_t> out;
    for (CellIndex cell = 0; cell < Board::size; ++cell)
        out.push_back(board.cellAt(cell));
    return out;
}

class BombSquadScreen : public ScreenTest {
protected:
    // Test images: covered red, uncovered grey, a 12 x 12 blue bomb and a
    // 6 x 6 green flag in the cell's corner, and a font whose glyphs are
    // solid white blocks.
    void putTiles(const DataDir& data)
    {
        putImage(data, "covered.png", 36, 36, 255, 0, 0);
        putImage(data, "uncovered.png", 36, 36, 128, 128, 128);
        putImage(data, "bomb.png", 12, 12, 0, 0, 255);
        putImage(data, "flagged.png", 6, 6, 0, 255, 0);
        putImage(data, "font.png", 252, 256, 255, 255, 255);
    }

    // Probe points of a cell: inside the flag (and the bomb), inside the bomb
    // but off the flag, on the count's glyph, and on the tile alone.
    uint32_t flagProbe(CellIndex cell) const { return at(cell, 2, 2); }
    uint32_t bombProbe(CellIndex cell) const { return at(cell, 8, 8); }
    uint32_t countProbe(CellIndex cell) const { return at(cell, 16, 20); }
    uint32_t tileProbe(CellIndex cell) const { return at(cell, 30, 4); }
    uint32_t at(CellIndex cell, int dx, int dy) const
    {
        const Pixel p = cellToPixel(cell, 2);
        return pixel(p.x + dx, p.y + dy);
    }
    uint64_t square(CellIndex cell, int dims = 2) const
    {
        const Pixel p = cellToPixel(cell, dims);
        return area(p.x, p.y, 36, 36);
    }
};

}  // namespace

TEST_F(BombSquadScreen, DrawsEachLayerOfACellHiddenAndRevealed)
{
    DataDir data;
    putTiles(data);
    Board board;
    QuietBombSquadView view(screen, &board);
    const uint32_t red = rgb(255, 0, 0), grey = rgb(128, 128, 128), blue = rgb(0, 0, 255), green = rgb(0, 255, 0),
                   white = rgb(255, 255, 255);

    struct Case {
        const char* name;
        uint32_t word;
        uint32_t hidden[4];    // flag, bomb, count and tile probes while the board is hidden
        uint32_t revealed[4];  // the same once every cell is shown
    } cases[] = {
        {"covered bomb", bomb | 2, {red, red, red, red}, {blue, blue, red, red}},
        {"flagged bomb", bomb | flagged, {green, red, red, red}, {green, blue, red, red}},
        {"covered count", 3, {red, red, red, red}, {red, red, white, red}},
        {"covered empty cell", 0, {red, red, red, red}, {red, red, red, red}},
        {"uncovered empty cell", uncovered, {grey, grey, grey, grey}, {grey, grey, grey, grey}},
        {"uncovered count", uncovered | 2, {grey, grey, white, grey}, {grey, grey, white, grey}},
        {"flagged safe cell", flagged | 1, {green, red, red, red}, {green, red, white, red}},
        {"uncovered bomb", uncovered | bomb | 1, {blue, blue, grey, grey}, {blue, blue, grey, grey}},
    };
    const CellIndex count = sizeof cases / sizeof cases[0];
    // Spread over the rows so that no glyph reaches into a probed cell.
    for (CellIndex i = 0; i < count; ++i)
        board.cellAt(i * 2) = cases[i].word;

    for (bool reveal : {false, true}) {
        view.revealAll = reveal;
        view.redraw();
        for (CellIndex i = 0; i < count; ++i) {
            const uint32_t* want = reveal ? cases[i].revealed : cases[i].hidden;
            const CellIndex cell = i * 2;
            const uint32_t seen[4] = {flagProbe(cell), bombProbe(cell), countProbe(cell), tileProbe(cell)};
            for (int probe = 0; probe < 4; ++probe)
                EXPECT_EQ(seen[probe], want[probe])
                    << cases[i].name << (reveal ? " revealed" : " hidden") << ", probe " << probe;
        }
    }

    // The three instruction lines on the panel, and nothing below them.
    for (int y : {434, 474, 498})
        EXPECT_EQ(pixel(700, y), white) << "line at " << y;
    EXPECT_EQ(pixel(700, 520), rgb(0, 0, 0));
}

TEST_F(BombSquadScreen, DrawCellRepaintsOnlyItsSquare)
{
    DataDir data;
    putTiles(data);
    Board board;
    QuietBombSquadView view(screen, &board, 3);
    view.redraw();
    std::vector<uint64_t> before;
    for (CellIndex cell = 0; cell < 64; ++cell)
        before.push_back(square(cell, 3));

    board.cellAt(21) = flagged;
    view.drawCell(21);
    for (CellIndex cell = 0; cell < 64; ++cell) {
        if (cell == 21) {
            EXPECT_NE(square(cell, 3), before[cell]);
        } else {
            EXPECT_EQ(square(cell, 3), before[cell]) << "cell " << cell;
        }
    }
}

TEST_F(BombSquadScreen, AnEndedGameShowsTheWholeBoard)
{
    DataDir data;
    putTiles(data);
    Board board;
    QuietBombSquadView view(screen, &board);
    std::srand(12);
    BombSquadModel model(&board, 2, 0, true, &view);
    std::vector<CellIndex> bombs;
    for (CellIndex cell = 0; cell < 16; ++cell) {
        if (board.cellAt(cell) & bomb)
            bombs.push_back(cell);
    }
    ASSERT_EQ(bombs.size(), 2u);
    EXPECT_EQ(bombProbe(bombs[1]), rgb(255, 0, 0)) << "hidden while the game runs";

    model.uncover(bombs[0], true);
    EXPECT_TRUE(view.revealAll);
    EXPECT_EQ(bombProbe(bombs[0]), rgb(0, 0, 255));
    EXPECT_EQ(bombProbe(bombs[1]), rgb(0, 0, 255)) << "the other bomb shows, still covered";
    EXPECT_EQ(tileProbe(bombs[1]), rgb(255, 0, 0));
    EXPECT_EQ(tileProbe(bombs[0]), rgb(128, 128, 128));
    EXPECT_EQ(view.clicks, 1);

    // A new game on the same view hides the board again.
    BombSquadModel next(&board, 2, 0, true, &view);
    EXPECT_FALSE(view.revealAll);
}

namespace {

class BombSquadControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        sound = openSound();
        std::srand(2);
        controller = new BombSquadController(screen, sound, &board, 2, 0, true);
    }
    void TearDown() override
    {
        delete controller;
        delete sound;
        ScreenTest::TearDown();
    }

    // A covered safe cell with a count, which opens alone.
    CellIndex numberedCell(CellIndex skip = Board::size) const
    {
        for (CellIndex cell = 0; cell < 16; ++cell) {
            const uint32_t w = board.cellAt(cell);
            if (cell != skip && !(w & (bomb | uncovered | flagged)) && (w & 0xFFF))
                return cell;
        }
        return Board::size;
    }

    void mouse(bool released, CellIndex cell, int button)
    {
        const Pixel p = cellToPixel(cell, controller->dims);
        controller->mouseEvent(released, p.x + 18, p.y + 18, button);
    }

    // Presses and releases a panel button.
    void panel(int x, int y)
    {
        controller->mouseEvent(false, x, y, 1);
        controller->mouseEvent(true, x, y, 1);
    }

    Board board;
    Sound* sound = nullptr;
    BombSquadController* controller = nullptr;
};

}  // namespace

TEST_F(BombSquadControllerTest, LeftPressUncoversOtherPressesFlagAndReleasesDoNothing)
{
    const CellIndex cell = numberedCell();
    ASSERT_LT(cell, 16u);
    const std::vector<uint32_t> start = words(board);
    for (int button = 1; button <= 4; ++button)
        mouse(true, cell, button);
    EXPECT_EQ(words(board), start) << "releases never act on the board";

    mouse(false, cell, 1);
    EXPECT_EQ(board.cellAt(cell) & uncovered, uncovered);

    for (int button : {2, 3, 4}) {
        const CellIndex other = numberedCell();
        ASSERT_LT(other, 16u);
        mouse(false, other, button);
        EXPECT_EQ(board.cellAt(other) & (flagged | uncovered), flagged) << "button " << button;
        mouse(false, other, button);
        EXPECT_EQ(board.cellAt(other) & flagged, 0u) << "button " << button << " unflags";
        mouse(false, other, 1);
    }
}

TEST_F(BombSquadControllerTest, PressesOffTheCellsDoNothing)
{
    const std::vector<uint32_t> start = words(board);
    const int points[][2] = {{100, 100}, {227, 300}, {372, 300}, {300, 372}, {700, 400}, {-5, 240}};
    for (const auto& p : points) {
        for (int button : {1, 3})
            controller->mouseEvent(false, p[0], p[1], button);
    }
    EXPECT_EQ(words(board), start);
}

TEST_F(BombSquadControllerTest, ASettingInForceKeepsTheGame)
{
    const CellIndex cell = numberedCell();
    mouse(false, cell, 3);
    const std::vector<uint32_t> flaggedBoard = words(board);
    const BombSquadModel* model = controller->model;

    panel(634, 84);  // level 0, already in force
    panel(634, 34);  // two dimensions, already in force
    controller->setWrap(true);
    EXPECT_EQ(words(board), flaggedBoard);
    EXPECT_EQ(controller->model, model);

    panel(700, 84);  // level 1
    EXPECT_EQ(controller->level, 1);
    EXPECT_EQ(controller->view.level, 1);
    EXPECT_EQ(controller->model->bombCount, 4);
    EXPECT_EQ(board.cellAt(cell) & flagged, 0u) << "a new game";

    controller->setDimensions(3);
    EXPECT_EQ(controller->model->bombCount, 8);
    EXPECT_EQ(controller->model->coveredCount, 64);
}

TEST_F(BombSquadControllerTest, NewGameAlwaysStartsAgain)
{
    const CellIndex cell = numberedCell();
    mouse(false, cell, 1);
    controller->view.revealAll = true;

    panel(700, 212);  // new game
    EXPECT_FALSE(controller->view.revealAll);
    EXPECT_EQ(controller->model->coveredCount, 16);
    for (CellIndex i = 0; i < 16; ++i)
        EXPECT_EQ(board.cellAt(i) & (uncovered | flagged), 0u);
    EXPECT_TRUE(controller->view.lit[0]);
    EXPECT_TRUE(controller->view.lit[3]);
    EXPECT_TRUE(controller->view.lit[6]);
}

// Without sound, the move that ends a game clicks for 250 ms and shows its
// square, then the revealed board, then the picture held for its time: 3000
// ms for a defeat, 5000 ms for a victory, and the board again.
TEST_F(BombSquadScreen, TheEndingMoveShowsItsSquareTheBoardThenThePictureForItsTime)
{
    Board board;
    std::srand(12);
    BombSquadController game(screen, nullptr, &board, 2, 0, true);
    ASSERT_NE(game.view.victory, nullptr);
    ASSERT_NE(game.view.defeat, nullptr);
    auto squareOf = [](CellIndex cell) {
        const Pixel p = cellToPixel(cell, 2);
        return "update " + std::to_string(p.x) + " " + std::to_string(p.y) + " 36 36";
    };
    auto picture = [](SDL_Surface* p) {
        return "update " + std::to_string((600 - p->w) / 2) + " " + std::to_string((600 - p->h) / 2) + " " +
               std::to_string(p->w) + " " + std::to_string(p->h);
    };
    std::vector<CellIndex> bombs, safe;
    for (CellIndex cell = 0; cell < 16; ++cell)
        (board.cellAt(cell) & bomb ? bombs : safe).push_back(cell);
    ASSERT_EQ(bombs.size(), 2u);

    testing_support::ScreenRecorder seen;
    game.model->uncover(bombs[0], true);
    EXPECT_EQ(seen.events(), (std::vector<std::string>{"delay 250", squareOf(bombs[0]), "update 0 0 600 600",
                                                       picture(game.view.defeat), "delay 3000", "update 0 0 600 600"}));

    game.newGame();
    bombs.clear();
    safe.clear();
    for (CellIndex cell = 0; cell < 16; ++cell)
        (board.cellAt(cell) & bomb ? bombs : safe).push_back(cell);
    for (CellIndex cell : safe)
        game.model->uncover(cell, true);
    game.model->toggleFlag(bombs[0]);
    seen.clear();
    game.model->toggleFlag(bombs[1]);
    EXPECT_EQ(seen.events(), (std::vector<std::string>{"delay 250", squareOf(bombs[1]), "update 0 0 600 600",
                                                       picture(game.view.victory), "delay 5000", "update 0 0 600 600"}));
}
