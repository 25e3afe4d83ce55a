// The Tile screen on the dummy driver's real surface: tile faces from the two
// sheets, repaints of only what changed, and showing the winning arrangement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "board/Layout.h"
#include "games/tile/TileController.h"
#include "media/Font.h"
#include "media/Video.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;

namespace {

class TileScreen : public testing_support::ScreenTest {
protected:
    // How tile t must look: its border piece chosen by coordinates 2 and 3,
    // its centre piece over it by coordinates 0 and 1; the gap is black.
    Square face(const TileView& view, uint32_t t) const
    {
        if (t == uint32_t(cellCount[view.dims]) - 1)
            return Square(cellPitch * cellPitch, rgb(0, 0, 0));
        const Coords c = unpackIndex(t);
        return composed({{view.bordersImage, 36 * int(c.c[2]), 36 * int(c.c[3])},
                         {view.centersImage, 36 * int(c.c[0]), 36 * int(c.c[1])}});
    }

    void mark(int x, int y) const
    {
        SDL_Rect spot = {Sint16(x), Sint16(y), 3, 3};
        SDL_FillRect(screen, &spot, rgb(255, 0, 255));
    }
    bool marked(int x, int y) const { return pixel(x + 1, y + 1) == rgb(255, 0, 255); }

    Board board;
};

// A place on the panel that no button and no instruction covers.
constexpr int panelSpotX = 610;
constexpr int panelSpotY = 150;

}  // namespace

TEST_F(TileScreen, AFourDimensionalTileTakesItsBorderFromTheBlockAndItsCentreFromItsPlace)
{
    board.fillBoard(255);
    TileView view(screen, nullptr, &board, 4, 0, true);
    ASSERT_NE(view.bordersImage, nullptr);
    ASSERT_NE(view.centersImage, nullptr);
    const CellIndex cell = 200;
    board.cellAt(cell) = packCoords({{1, 2, 3, 0}});
    view.drawCell(cell);

    const Square expected = composed({{view.bordersImage, 108, 0}, {view.centersImage, 36, 72}});
    EXPECT_EQ(cellSquare(cell, 4), expected);
    // The test can tell the pieces apart: the coordinates read the other way
    // round, or the border left out, give another square.
    EXPECT_NE(expected, composed({{view.bordersImage, 0, 108}, {view.centersImage, 72, 36}}));
    EXPECT_NE(expected, composed({{view.centersImage, 36, 72}}));
    EXPECT_NE(expected, composed({{view.bordersImage, 108, 0}}));
    EXPECT_NE(expected, composed({{view.centersImage, 36, 72}, {view.bordersImage, 108, 0}}))
        << "the centre goes over the border";
}

TEST_F(TileScreen, ANewGameShowsEveryTileByItsWordAndTheGapBlack)
{
    std::srand(11);
    TileController controller(screen, nullptr, &board, 3, 2, false);
    bool scrambled = false;
    for (CellIndex i = 0; i < 64; ++i) {
        EXPECT_EQ(cellSquare(i, 3), face(controller.view, board.cellAt(i))) << "cell " << i;
        scrambled = scrambled || board.cellAt(i) != i;
    }
    EXPECT_TRUE(scrambled);
    EXPECT_NE(face(controller.view, 0), face(controller.view, 1));
    EXPECT_NE(face(controller.view, 0), face(controller.view, 16));
}

TEST_F(TileScreen, TheInstructionsAreWrittenOnThePanel)
{
    TileController controller(screen, nullptr, &board, 2, 0, true);
    const uint64_t text = area(600, 418, 200, 96);
    const uint64_t rest = area(0, 0, 600, 600);
    letGo(controller.view.font->image);
    controller.view.redraw();
    EXPECT_NE(area(600, 418, 200, 96), text);
    EXPECT_EQ(area(0, 0, 600, 600), rest);
}

TEST_F(TileScreen, ASlideRepaintsOnlyTheTwoSquaresThatChanged)
{
    std::srand(5);
    TileController controller(screen, nullptr, &board, 2, 0, true);
    ASSERT_EQ(controller.model->gap, 15u);
    std::vector<Square> before;
    for (CellIndex i = 0; i < 16; ++i)
        before.push_back(cellSquare(i, 2));
    mark(panelSpotX, panelSpotY);
    mark(0, 0);
    mark(228, 228);  // inside cell 0, which the slide does not touch

    // The cell left of the gap, which starts in the last cell at (336, 336).
    controller.mouseEvent(false, 300 + 10, 336 + 10, 1);
    controller.mouseEvent(true, 300 + 10, 336 + 10, 1);

    EXPECT_EQ(controller.model->gap, 14u);
    EXPECT_EQ(controller.model->moves, 1);
    EXPECT_EQ(cellSquare(15, 2), before[14]);
    EXPECT_EQ(cellSquare(14, 2), before[15]);
    EXPECT_NE(before[14], before[15]);
    for (CellIndex i = 1; i < 14; ++i)
        EXPECT_EQ(cellSquare(i, 2), before[i]) << "cell " << i;
    EXPECT_TRUE(marked(228, 228)) << "a square that did not change was repainted";
    EXPECT_TRUE(marked(panelSpotX, panelSpotY) && marked(0, 0)) << "the whole screen was repainted";
}

TEST_F(TileScreen, TheWinningArrangementIsShownWithoutTouchingTheGame)
{
    std::srand(7);
    TileController controller(screen, nullptr, &board, 2, 1, true);
    controller.mouseEvent(false, 336 + 5, 300 + 5, 1);  // the cell above the gap
    ASSERT_EQ(controller.model->moves, 1);
    const Board words = board;
    const TileModel* model = controller.model;
    const uint32_t gap = model->gap;

    controller.mouseEvent(false, 240, 240, 3);
    ASSERT_TRUE(controller.view.showingSolved());
    for (CellIndex i = 0; i < 16; ++i)
        EXPECT_EQ(cellSquare(i, 2), face(controller.view, i)) << "cell " << i;
    for (CellIndex i = 0; i < 16; ++i)
        EXPECT_EQ(board.cellAt(i), words.cellAt(i)) << "cell " << i;
    EXPECT_EQ(controller.model, model);
    EXPECT_EQ(model->moves, 1);
    EXPECT_EQ(model->gap, gap);

    controller.mouseEvent(true, 240, 240, 3);
    EXPECT_FALSE(controller.view.showingSolved());
    bool differs = false;
    for (CellIndex i = 0; i < 16; ++i) {
        EXPECT_EQ(cellSquare(i, 2), face(controller.view, board.cellAt(i))) << "cell " << i;
        differs = differs || board.cellAt(i) != i;
    }
    EXPECT_TRUE(differs) << "the board shown must not be the winning arrangement itself";
    EXPECT_EQ(model->moves, 1);
}

TEST_F(TileScreen, WhileShownOnlyAReleaseOfAnyButtonMatters)
{
    const int newGameX = 700, newGameY = 210;
    for (int endingButton : {1, 2, 3}) {
        SCOPED_TRACE("ended by a release of button " + std::to_string(endingButton));
        std::srand(9);
        TileController controller(screen, nullptr, &board, 2, 0, true);
        // A Shift-click on the panel counts as a secondary press, not a button.
        controller.mouseEvent(false, newGameX, newGameY, 2);
        ASSERT_TRUE(controller.view.showingSolved());
        EXPECT_EQ(controller.view.pressed, noButton);
        const Board words = board;
        mark(panelSpotX, panelSpotY);

        // Presses of every kind, on the panel or the board, change nothing.
        controller.mouseEvent(false, 300 + 5, 336 + 5, 3);
        controller.mouseEvent(false, newGameX, newGameY, 1);
        controller.mouseEvent(false, 300 + 5, 336 + 5, 1);
        EXPECT_TRUE(controller.view.showingSolved());
        EXPECT_EQ(controller.view.pressed, noButton);
        EXPECT_FALSE(controller.view.lit[7]);
        EXPECT_EQ(controller.model->moves, 0);
        EXPECT_TRUE(marked(panelSpotX, panelSpotY)) << "a press redrew the screen";
        for (CellIndex i = 0; i < 16; ++i)
            EXPECT_EQ(board.cellAt(i), words.cellAt(i));

        controller.mouseEvent(true, newGameX, newGameY, endingButton);
        EXPECT_FALSE(controller.view.showingSolved());
        EXPECT_FALSE(marked(panelSpotX, panelSpotY));
        EXPECT_EQ(controller.model->moves, 0) << "the release reached the board or the panel";
        for (CellIndex i = 0; i < 16; ++i)
            EXPECT_EQ(board.cellAt(i), words.cellAt(i));
    }
}

TEST_F(TileScreen, OnlyALeftPressOnTheBoardSlides)
{
    std::srand(5);
    TileController controller(screen, nullptr, &board, 2, 0, true);
    const Board words = board;
    mark(panelSpotX, panelSpotY);

    controller.mouseEvent(true, 300 + 5, 336 + 5, 1);   // a release over the cell left of the gap
    controller.mouseEvent(true, 300 + 5, 336 + 5, 3);   // a secondary release, nothing shown
    controller.mouseEvent(false, 700, 210, 1);          // the panel takes the press...
    controller.mouseEvent(true, 300 + 5, 336 + 5, 1);   // ...and its release off the button
    controller.mouseEvent(false, 100, 100, 1);          // a press on no cell
    EXPECT_EQ(controller.model->moves, 0);
    for (CellIndex i = 0; i < 16; ++i)
        EXPECT_EQ(board.cellAt(i), words.cellAt(i));
    EXPECT_TRUE(marked(panelSpotX, panelSpotY));
}

TEST_F(TileScreen, OnlyARealChangeOfASettingStartsANewGame)
{
    std::srand(5);
    TileController controller(screen, nullptr, &board, 2, 0, true);
    controller.mouseEvent(false, 300 + 5, 336 + 5, 1);
    ASSERT_EQ(controller.model->moves, 1);

    controller.setDimensions(2);
    controller.setLevel(0);
    controller.setWrap(true);
    EXPECT_EQ(controller.model->moves, 1);

    controller.setWrap(false);
    EXPECT_EQ(controller.model->moves, 0);
    EXPECT_FALSE(controller.model->wrap);

    controller.mouseEvent(false, 300 + 5, 336 + 5, 1);
    ASSERT_EQ(controller.model->moves, 1);
    controller.newGame();
    EXPECT_EQ(controller.model->moves, 0);
    EXPECT_EQ(controller.model->gap, 15u);

    // Through the panel, which tells the view before the controller.
    controller.mouseEvent(false, 766, 34, 1);
    controller.mouseEvent(true, 766, 34, 1);
    EXPECT_EQ(controller.model->dims, 4);
    EXPECT_EQ(controller.model->gap, 255u);
    for (CellIndex i = 0; i < 256; i += 17)
        EXPECT_EQ(cellSquare(i, 4), face(controller.view, board.cellAt(i))) << "cell " << i;
}

TEST_F(TileScreen, WithoutItsImagesTheScreenStillFillsTheGap)
{
    testing_support::DataDir empty;
    TileView view(screen, nullptr, &board, 2, 0, true);
    EXPECT_EQ(view.centersImage, nullptr);
    EXPECT_EQ(view.bordersImage, nullptr);
    for (CellIndex i = 0; i < 16; ++i)
        board.cellAt(i) = i;
    SDL_FillRect(screen, nullptr, rgb(255, 255, 255));
    view.drawCell(15);
    view.drawCell(3);
    EXPECT_EQ(cellSquare(15, 2), Square(cellPitch * cellPitch, rgb(0, 0, 0)));
    EXPECT_EQ(cellSquare(3, 2), Square(cellPitch * cellPitch, rgb(255, 255, 255)));
}

// While help is open the board belongs to the help page: a secondary press
// there is the page's, as a left one is, and the winning arrangement is not
// drawn over it.
TEST_F(TileScreen, WithHelpOpenTheBoardBelongsToTheHelp)
{
    testing_support::DataDir data;
    data.put("top.hlp", "rect 0 0 560 560 40 80 120\nupdate 0 0 560 560\nbutton next 0 0 100 100\n");
    data.put("next.hlp", "rect 0 0 560 560 200 40 40\nupdate 0 0 560 560\n");
    std::srand(5);
    TileController controller(screen, nullptr, &board, 2, 0, true);
    controller.mouseEvent(false, 700, 566, 1);
    controller.mouseEvent(true, 700, 566, 1);
    ASSERT_NE(controller.view.help, nullptr);
    const uint64_t page = area(0, 0, 600, 600);

    for (int button : {3, 2}) {
        testing_support::ScreenRecorder seen;
        controller.mouseEvent(false, 300 + 5, 336 + 5, button);
        controller.mouseEvent(true, 300 + 5, 336 + 5, button);
        EXPECT_FALSE(controller.view.showingSolved()) << "button " << button;
        EXPECT_TRUE(seen.updates().empty()) << "button " << button;
        EXPECT_EQ(area(0, 0, 600, 600), page);
    }
    controller.mouseEvent(false, 300 + 5, 336 + 5, 1);
    controller.mouseEvent(true, 300 + 5, 336 + 5, 1);
    EXPECT_EQ(controller.model->moves, 0) << "the help page took the press";

    // A secondary click on the page's button turns the page.
    controller.mouseEvent(false, 50, 50, 3);
    controller.mouseEvent(true, 50, 50, 3);
    EXPECT_EQ(pixel(300, 300), rgb(200, 40, 40));
    EXPECT_FALSE(controller.view.showingSolved());

    // Once a panel button has closed it, the board is the game's again.
    controller.mouseEvent(false, 700, 210, 1);
    controller.mouseEvent(true, 700, 210, 1);
    EXPECT_EQ(controller.view.help, nullptr);
    controller.mouseEvent(false, 300 + 5, 336 + 5, 1);
    EXPECT_EQ(controller.model->moves, 1);
    controller.mouseEvent(false, 240, 240, 3);
    EXPECT_TRUE(controller.view.showingSolved());
}

// Without sound a slide shows each square a tile moves into as it arrives,
// then the gap's new square, and then clicks for 250 ms; with wrap off the
// gap at coordinate 0 and a press on 3 move three tiles.
TEST_F(TileScreen, ASlideShowsEachSquareAsItsTileArrivesThenClicks)
{
    std::srand(5);
    TileController controller(screen, nullptr, &board, 2, 0, false);
    // Take the gap from cell 15 (3, 3) to cell 12 (0, 3).
    controller.mouseEvent(false, cellToPixel(12, 2).x + 3, cellToPixel(12, 2).y + 3, 1);
    ASSERT_EQ(controller.model->gap, 12u);
    auto square = [](CellIndex c) {
        const Pixel p = cellToPixel(c, 2);
        return "update " + std::to_string(p.x) + " " + std::to_string(p.y) + " 36 36";
    };
    testing_support::ScreenRecorder seen;
    controller.mouseEvent(false, cellToPixel(15, 2).x + 3, cellToPixel(15, 2).y + 3, 1);
    EXPECT_EQ(seen.events(), (std::vector<std::string>{square(12), square(13), square(14), square(15), "delay 250"}));
    EXPECT_EQ(controller.model->moves, 6);
}
