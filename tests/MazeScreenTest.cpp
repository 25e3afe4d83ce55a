// The Maze screen on the dummy driver's real surface: the stack of images a
// cell is drawn with, and how the controller turns presses into moves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Layout.h"
#include "games/maze/MazeController.h"
#include "games/maze/MazeModel.h"
#include "games/maze/MazeView.h"
#include "media/Sound.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::DataDir;
using testing_support::ScreenTest;

namespace {

constexpr uint32_t marked = 0x200;
constexpr uint32_t player = 0x400;
constexpr uint32_t goalMark = 0x800;
constexpr uint32_t everyWall = 0xFF0000;
// Image n shows bit 16 + n, so even numbers are the low side of an axis and odd ones the high
// side: wall5.png belongs to the high side of axis 2.
uint32_t wallBit(int image) { return 1u << (16 + image); }

// Writes a w x h image of one colour under name; the loader tells the format
// by its contents, so a BMP serves under a .png name.
void putImage(const DataDir& data, const std::string& name, int size, const Uint8 colour[3])
{
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, size, size, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_FillRect(image, nullptr, SDL_MapRGB(image->format, colour[0], colour[1], colour[2]));
    SDL_SaveBMP(image, (data.root + "/data/" + name).c_str());
    SDL_FreeSurface(image);
}

// The layers of a cell in drawing order; each is a square in the cell's
// corner two pixels smaller than the one before, so the pixel on the
// diagonal just inside a layer shows it unless it is missing.
struct Layer {
    std::string file;
    int size;
    Uint8 colour[3];
};
// The floor fills the 36 pixel square of a cell; the first layer above is 34 wide, so the pixel at
// (35, 35) is left to the floor alone.
const Layer floorUnmarked = {"unmarked.png", 36, {20, 20, 20}};
const Layer floorMarked = {"marked.png", 36, {200, 200, 0}};
const Layer stacked[] = {
    {"goal.png", 34, {0, 200, 0}},     {"wall0.png", 32, {255, 0, 0}},  {"wall1.png", 30, {0, 0, 255}},
    {"wall2.png", 28, {255, 0, 255}},  {"wall3.png", 26, {0, 255, 255}}, {"wall4.png", 24, {128, 0, 0}},
    {"wall5.png", 22, {0, 128, 0}},    {"wall6.png", 20, {0, 0, 128}},  {"wall7.png", 18, {128, 128, 0}},
    {"me.png", 16, {255, 255, 255}},
};
constexpr int stackedCount = sizeof stacked / sizeof stacked[0];

bool present(int layer, uint32_t word)
{
    if (layer == 0)
        return (word & goalMark) != 0;
    if (layer == stackedCount - 1)
        return (word & player) != 0;
    // Layers 1 to 8 are the walls, after the goal at 0: layer 3 is wall2.png, shown for bit 18.
    return (word & wallBit(layer - 1)) != 0;
}

class MazeViewTest : public ScreenTest {
protected:
    void putLayers(const DataDir& data)
    {
        putImage(data, floorUnmarked.file, floorUnmarked.size, floorUnmarked.colour);
        putImage(data, floorMarked.file, floorMarked.size, floorMarked.colour);
        for (const Layer& layer : stacked)
            putImage(data, layer.file, layer.size, layer.colour);
    }
    uint32_t colourOf(const Layer& layer) const { return rgb(layer.colour[0], layer.colour[1], layer.colour[2]); }
    uint64_t square(CellIndex cell, int dims) const
    {
        const Pixel p = cellToPixel(cell, dims);
        return area(p.x, p.y, 36, 36);
    }
};

}  // namespace

TEST_F(MazeViewTest, DrawsFloorGoalWallsAndPlayerInOrder)
{
    DataDir data;
    putLayers(data);
    Board board;
    MazeView view(screen, nullptr, &board, 2, 0, true);
    const uint32_t words[] = {
        0,
        everyWall,
        marked,
        goalMark | wallBit(7),
        marked | goalMark | player | wallBit(0) | wallBit(3) | wallBit(5),
        player | wallBit(1) | wallBit(2) | wallBit(4) | wallBit(6),
        marked | player | everyWall | goalMark,
    };
    const CellIndex count = sizeof words / sizeof words[0];
    board.fillBoard(0);
    for (CellIndex i = 0; i < count; ++i)
        board.cellAt(i) = words[i];
    view.redraw();

    for (CellIndex i = 0; i < count; ++i) {
        const Pixel p = cellToPixel(i, 2);
        const uint32_t w = words[i];
        const Layer& floor = (w & marked) ? floorMarked : floorUnmarked;
        EXPECT_EQ(pixel(p.x + 35, p.y + 35), colourOf(floor)) << "floor of cell " << i;
        // Without a layer, its ring shows the last layer drawn below it.
        uint32_t below = colourOf(floor);
        // Going from the largest layer to the smallest, the pixel read lies outside the later
        // layers. Cell 3 has the goal and wall 7: pixels 33 down to 19 show the goal, 17 shows
        // wall 7, and 15, where the player would be, shows wall 7 again. A larger layer drawn too
        // late would cover a smaller one and fail here.
        for (int layer = 0; layer < stackedCount; ++layer) {
            if (present(layer, w))
                below = colourOf(stacked[layer]);
            const int inside = stacked[layer].size - 1;
            EXPECT_EQ(pixel(p.x + inside, p.y + inside), below) << "cell " << i << ", " << stacked[layer].file;
        }
    }
}

TEST_F(MazeViewTest, DrawCellRepaintsOnlyItsSquare)
{
    DataDir data;
    putLayers(data);
    Board board;
    MazeView view(screen, nullptr, &board, 3, 0, false);
    // The view comes first because the model is built with it and paints through it, so the screen
    // holds the finished maze before the squares are recorded.
    std::srand(6);
    MazeModel model(&board, 3, 0, false, &view);
    std::vector<uint64_t> before;
    for (CellIndex cell = 0; cell < 64; ++cell)
        before.push_back(square(cell, 3));

    board.cellAt(37) |= marked;
    view.drawCell(37);
    for (CellIndex cell = 0; cell < 64; ++cell) {
        if (cell == 37) {
            EXPECT_NE(square(cell, 3), before[cell]);
        } else {
            EXPECT_EQ(square(cell, 3), before[cell]) << "cell " << cell;
        }
    }
    const Pixel p = cellToPixel(37, 3);
    EXPECT_EQ(pixel(p.x + 35, p.y + 35), colourOf(floorMarked));
}

namespace {

class MazeControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the controller needs the screen. The seed is set right
        // before the controller is built, since that is when the maze is drawn, so the tests start
        // from the same maze.
        ScreenTest::SetUp();
        sound = openSound();
        std::srand(4);
        controller = new MazeController(screen, sound, &board, 2, 0, true);
    }
    void TearDown() override
    {
        // The controller was given the sound and the screen, so it goes before both are taken
        // down.
        delete controller;
        delete sound;
        ScreenTest::TearDown();
    }

    // A cell next to the player with no wall between; the maze is connected,
    // so there is always one.
    CellIndex openNeighbour() const
    {
        const CellIndex at = controller->model->position;
        const uint32_t w = board.cellAt(at);
        // The high side is tried before the low side, and both steps wrap, which fits a maze built
        // with wrap on. At cell 3 an open high side on axis 0 gives cell 0. If nothing is open the
        // result is Board::size, which is no cell and must not be used as one.
        for (unsigned axis = 0; axis < 2; ++axis) {
            const uint32_t c = (at >> (2 * axis)) & 3;
            const CellIndex rest = at & ~(3u << (2 * axis));
            if (!(w & (1u << (17 + 2 * axis))))
                return rest | (((c + 1) & 3) << (2 * axis));
            if (!(w & (1u << (16 + 2 * axis))))
                return rest | (((c + 3) & 3) << (2 * axis));
        }
        return Board::size;
    }

    void mouse(bool released, CellIndex cell, int button)
    {
        // Aims at the middle of the 36 pixel square, using the controller's own dims so that the
        // place fits the layout now in force.
        const Pixel p = cellToPixel(cell, controller->dims);
        controller->mouseEvent(released, p.x + 18, p.y + 18, button);
    }

    void panel(int x, int y)
    {
        controller->mouseEvent(false, x, y, 1);
        controller->mouseEvent(true, x, y, 1);
    }

    std::vector<uint32_t> words() const
    {
        std::vector<uint32_t> out;
        for (CellIndex cell = 0; cell < Board::size; ++cell)
            out.push_back(board.cellAt(cell));
        return out;
    }

    // Open walls between cells in play, each counted from both sides.
    int openSides(int dims) const
    {
        int open = 0;
        // Bits of axes beyond dims are left out, as their walls stand. A tree of 16 cells has 15
        // open walls and gives 2 * 15 = 30.
        for (CellIndex cell = 0; cell < CellIndex(cellCount[dims]); ++cell) {
            for (int bit = 16; bit < 16 + 2 * dims; ++bit)
                open += (board.cellAt(cell) & (1u << bit)) ? 0 : 1;
        }
        return open;
    }

    Board board;
    Sound* sound = nullptr;
    MazeController* controller = nullptr;
};

}  // namespace

TEST_F(MazeControllerTest, AnyButtonPressMovesAndReleasesDoNot)
{
    for (int button = 1; button <= 4; ++button) {
        const CellIndex from = controller->model->position;
        const CellIndex target = openNeighbour();
        ASSERT_LT(target, 16u);
        // The release comes first, while the player is still next to the target, so a controller
        // that moved on it would be caught. An open neighbour is one step away, so the four
        // presses make the 4 steps checked at the end.
        mouse(true, target, button);
        EXPECT_EQ(controller->model->position, from) << "a release with button " << button;
        mouse(false, target, button);
        EXPECT_EQ(controller->model->position, target) << "a press with button " << button;
        EXPECT_EQ(board.cellAt(target) & player, player);
        EXPECT_EQ(board.cellAt(from) & (marked | player), marked);
    }
    EXPECT_EQ(controller->model->steps, 4);
}

TEST_F(MazeControllerTest, PressesOffTheCellsDoNothing)
{
    const std::vector<uint32_t> start = words();
    // The x values 227 and 372 leave 144 pixels between them, four squares of 36, so they lie just
    // outside the row on either side.
    const int points[][2] = {{100, 100}, {227, 240}, {372, 240}, {240, 372}, {700, 400}, {240, -3}};
    for (const auto& p : points)
        controller->mouseEvent(false, p[0], p[1], 1);
    EXPECT_EQ(words(), start);
}

TEST_F(MazeControllerTest, ASettingInForceKeepsTheMaze)
{
    // The walk leaves a mark and moves the player, so a maze rebuilt by one of the next calls
    // would differ from the saved words.
    mouse(false, openNeighbour(), 1);
    const std::vector<uint32_t> walked = words();

    panel(634, 84);  // level 0, already in force
    panel(634, 34);  // two dimensions, already in force
    controller->setWrap(true);
    EXPECT_EQ(words(), walked);

    // Level 2 is not in force yet, so this press does build a new maze, with the player back on
    // cell 0.
    panel(766, 84);  // level 2
    EXPECT_EQ(controller->level, 2);
    EXPECT_EQ(controller->model->level, 2);
    EXPECT_EQ(openSides(2), 2 * 15) << "a level 2 maze is a tree";
    EXPECT_EQ(controller->model->position, 0u);

    panel(700, 118);  // wrap off
    EXPECT_FALSE(controller->wrap);
    // The goal moves from 2 + 8 = 10 to 3 + 12 = 15, which shows that the maze was built again
    // without wrap.
    EXPECT_EQ(controller->model->goal, 15u);
}

TEST_F(MazeControllerTest, NewGameAlwaysMakesANewMaze)
{
    mouse(false, openNeighbour(), 1);
    ASSERT_NE(controller->model->position, 0u);
    // No setting changes here, so unlike the setting buttons this one must rebuild with the same
    // values.
    panel(700, 212);  // new game
    EXPECT_EQ(controller->model->position, 0u);
    EXPECT_EQ(controller->model->steps, 0);
    for (CellIndex cell = 0; cell < 16; ++cell)
        EXPECT_EQ(board.cellAt(cell) & marked, 0u);
    EXPECT_EQ(board.cellAt(0) & player, player);
}
