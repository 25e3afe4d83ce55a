// The Life screen on the dummy driver's real surface: toggles and generations
// repaint only the cells that changed, and the panel takes its own presses.
#include <gtest/gtest.h>

#include <vector>

#include "board/Layout.h"
#include "games/life/LifeController.h"
#include "media/Font.h"
#include "media/Video.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;

namespace {

class LifeScreen : public testing_support::ScreenTest {
protected:
    // A cell image as the screen shows it, on black.
    Square look(SDL_Surface* image) const { return composed({{image, 0, 0}}); }

    // Every cell shows on.png when alive and off.png when dead.
    void expectCellsShown(const LifeController& controller, int dims)
    {
        const Square on = look(controller.view.onImage);
        const Square off = look(controller.view.offImage);
        ASSERT_NE(on, off);
        for (CellIndex i = 0; i < CellIndex(cellCount[dims]); ++i)
            EXPECT_EQ(cellSquare(i, dims), board.cellAt(i) ? on : off) << "cell " << i;
    }

    void mark(int x, int y) const
    {
        SDL_Rect spot = {Sint16(x), Sint16(y), 3, 3};
        SDL_FillRect(screen, &spot, rgb(255, 0, 255));
    }
    bool marked(int x, int y) const { return pixel(x + 1, y + 1) == rgb(255, 0, 255); }

    std::vector<CellIndex> alive(int dims) const
    {
        std::vector<CellIndex> out;
        for (CellIndex i = 0; i < CellIndex(cellCount[dims]); ++i) {
            if (board.cellAt(i))
                out.push_back(i);
        }
        return out;
    }

    Board board;
};

// Where a cell of a 2-dimensional board is pressed.
int pressX(CellIndex cell) { return cellToPixel(cell, 2).x + 10; }
int pressY(CellIndex cell) { return cellToPixel(cell, 2).y + 10; }

constexpr int panelSpotX = 610;
constexpr int panelSpotY = 150;

}  // namespace

TEST_F(LifeScreen, ANewGameShowsEveryCellDeadAndTheInstructions)
{
    board.fillBoard(1);
    LifeController controller(screen, nullptr, &board, 3, 1, false);
    EXPECT_TRUE(alive(3).empty());
    expectCellsShown(controller, 3);

    const uint64_t text = area(600, 418, 200, 96);
    const uint64_t rest = area(0, 0, 600, 600);
    letGo(controller.view.font->image);
    controller.view.redraw();
    EXPECT_NE(area(600, 418, 200, 96), text) << "no instructions were written";
    EXPECT_EQ(area(0, 0, 600, 600), rest);
}

TEST_F(LifeScreen, ALeftPressTogglesItsCellAndRepaintsOnlyThatSquare)
{
    LifeController controller(screen, nullptr, &board, 2, 0, true);
    mark(panelSpotX, panelSpotY);
    mark(0, 0);
    mark(pressX(15), pressY(15));

    controller.mouseEvent(false, pressX(5), pressY(5), 1);
    EXPECT_EQ(alive(2), std::vector<CellIndex>{5});
    EXPECT_TRUE(marked(pressX(15), pressY(15))) << "another cell was repainted";
    controller.view.drawCell(15);
    expectCellsShown(controller, 2);
    controller.mouseEvent(true, pressX(5), pressY(5), 1);
    EXPECT_EQ(alive(2), std::vector<CellIndex>{5});

    controller.mouseEvent(false, pressX(5), pressY(5), 1);
    controller.mouseEvent(false, 100, 100, 1);  // in the board area, on no cell
    EXPECT_TRUE(alive(2).empty());
    expectCellsShown(controller, 2);
    EXPECT_TRUE(marked(panelSpotX, panelSpotY) && marked(0, 0)) << "the whole screen was repainted";
}

TEST_F(LifeScreen, AnyOtherButtonPassesOneGenerationWhereverItIsPressed)
{
    LifeController controller(screen, nullptr, &board, 2, 0, true);
    controller.mouseEvent(false, pressX(0), pressY(0), 1);
    mark(panelSpotX, panelSpotY);
    mark(pressX(10), pressY(10));

    // On a cell, which is not toggled: the lone cell dies, its four
    // neighbours are born.
    controller.mouseEvent(false, pressX(5), pressY(5), 3);
    EXPECT_EQ(alive(2), (std::vector<CellIndex>{1, 3, 4, 12}));
    EXPECT_TRUE(marked(pressX(10), pressY(10))) << "a cell that did not change was repainted";
    controller.view.drawCell(10);
    expectCellsShown(controller, 2);
    controller.mouseEvent(true, pressX(5), pressY(5), 3);
    EXPECT_EQ(alive(2), (std::vector<CellIndex>{1, 3, 4, 12}));

    // Off the board, and a Shift-click: one generation each.
    const std::vector<CellIndex> second = {2, 5, 7, 8, 13, 15};
    controller.mouseEvent(false, 50, 50, 2);
    EXPECT_EQ(alive(2), second);
    expectCellsShown(controller, 2);
    controller.mouseEvent(false, 599, 599, 3);
    EXPECT_NE(alive(2), second);
    expectCellsShown(controller, 2);
    EXPECT_TRUE(marked(panelSpotX, panelSpotY)) << "the whole screen was repainted";
}

TEST_F(LifeScreen, ThePanelTakesItsPressesWhicheverButtonMakesThem)
{
    LifeController controller(screen, nullptr, &board, 2, 0, true);
    controller.mouseEvent(false, pressX(6), pressY(6), 1);

    // Level 1's button: a right press lights it and passes no time.
    controller.mouseEvent(false, 700, 84, 3);
    EXPECT_EQ(alive(2), std::vector<CellIndex>{6});
    EXPECT_EQ(controller.view.pressed, 4);
    controller.mouseEvent(true, 300, 300, 3);  // released off it: nothing
    EXPECT_EQ(alive(2), std::vector<CellIndex>{6});
    EXPECT_EQ(controller.level, 0);

    // A left press on the panel toggles nothing; its release on the button
    // changes the level and empties the board.
    controller.mouseEvent(false, 700, 84, 1);
    EXPECT_EQ(alive(2), std::vector<CellIndex>{6});
    controller.mouseEvent(true, 700, 84, 1);
    EXPECT_EQ(controller.level, 1);
    EXPECT_EQ(controller.model->birthLow, 1u);
    EXPECT_EQ(controller.model->surviveHigh, 2u);
    EXPECT_TRUE(alive(2).empty());
}

TEST_F(LifeScreen, OnlyARealChangeOfASettingEmptiesTheBoard)
{
    LifeController controller(screen, nullptr, &board, 2, 0, true);
    controller.mouseEvent(false, pressX(9), pressY(9), 1);

    controller.setDimensions(2);
    controller.setLevel(0);
    controller.setWrap(true);
    EXPECT_EQ(alive(2), std::vector<CellIndex>{9});

    controller.newGame();
    EXPECT_TRUE(alive(2).empty());

    controller.mouseEvent(false, pressX(9), pressY(9), 1);
    controller.setWrap(false);
    EXPECT_TRUE(alive(2).empty());
    EXPECT_FALSE(controller.model->wrap);

    // Through the panel, which tells the view before the controller.
    controller.mouseEvent(false, 766, 34, 1);
    controller.mouseEvent(true, 766, 34, 1);
    EXPECT_EQ(controller.model->dims, 4);
    expectCellsShown(controller, 4);
}

TEST_F(LifeScreen, WithoutItsImagesCellsStillToggleAndNothingIsDrawn)
{
    testing_support::DataDir empty;
    LifeController controller(screen, nullptr, &board, 2, 0, true);
    EXPECT_EQ(controller.view.onImage, nullptr);
    EXPECT_EQ(controller.view.offImage, nullptr);
    SDL_FillRect(screen, nullptr, rgb(255, 255, 255));
    controller.mouseEvent(false, pressX(3), pressY(3), 1);
    controller.mouseEvent(false, 50, 50, 3);
    EXPECT_EQ(alive(2), (std::vector<CellIndex>{0, 2, 7, 15}));
    EXPECT_EQ(cellSquare(3, 2), Square(cellPitch * cellPitch, rgb(255, 255, 255)));
}

// A toggle shows its one square; a generation shows the square of each cell
// that changed, in index order, and nothing else; Life never clicks or
// pauses.
TEST_F(LifeScreen, AGenerationShowsEachChangedSquareInIndexOrder)
{
    LifeController controller(screen, nullptr, &board, 2, 0, true);
    auto square = [](CellIndex c) {
        const Pixel p = cellToPixel(c, 2);
        return "update " + std::to_string(p.x) + " " + std::to_string(p.y) + " 36 36";
    };
    testing_support::ScreenRecorder seen;
    controller.mouseEvent(false, pressX(5), pressY(5), 1);
    controller.mouseEvent(true, pressX(5), pressY(5), 1);
    EXPECT_EQ(seen.events(), std::vector<std::string>{square(5)});

    // Cell 5 dies alone; its four neighbours are born.
    seen.clear();
    controller.mouseEvent(false, 100, 100, 3);
    controller.mouseEvent(true, 100, 100, 3);
    EXPECT_EQ(seen.events(), (std::vector<std::string>{square(1), square(4), square(5), square(6), square(9)}));
}
