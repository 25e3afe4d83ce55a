// The Peg screen on the dummy driver's real screen: what each cell shows, and
// how the controller turns presses into taking away, selecting and jumping.
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "board/Layout.h"
#include "games/peg/PegController.h"
#include "games/peg/PegModel.h"
#include "media/Sound.h"
#include "screens/Progress.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::DataDir;

namespace {

class PegScreen : public testing_support::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        sound = openSound();
        for (const char* image : {"peg.png", "hole.png", "empty.png", "selected.png", "font.png"})
            data.copyShipped(image);
    }
    void TearDown() override
    {
        delete controller;
        delete sound;
        helpTrail = savedTrail;
        pegWins = savedWins;
        ScreenTest::TearDown();
    }

    PegController& open(int dims = 2, int level = 0, bool wrap = true)
    {
        controller = new PegController(screen, sound, &board, dims, level, wrap);
        return *controller;
    }

    Pixel corner(CellIndex cell) const { return cellToPixel(cell, controller->dims); }

    void press(CellIndex cell, int button = 1)
    {
        const Pixel p = corner(cell);
        controller->mouseEvent(false, p.x + 18, p.y + 18, button);
    }

    // A 36x36 square, taken from the screen at base or black without one,
    // with the images blitted over it the way the view paints them.
    uint64_t paintOver(const Pixel* base, std::initializer_list<SDL_Surface*> images) const
    {
        SDL_Surface* scratch = SDL_CreateRGBSurface(SDL_SWSURFACE, 36, 36, 32, screen->format->Rmask,
                                                    screen->format->Gmask, screen->format->Bmask, 0);
        if (base) {
            SDL_Rect from = {Sint16(base->x), Sint16(base->y), 36, 36};
            SDL_BlitSurface(screen, &from, scratch, nullptr);
        } else {
            SDL_FillRect(scratch, nullptr, SDL_MapRGB(scratch->format, 0, 0, 0));
        }
        for (SDL_Surface* image : images) {
            if (image)
                SDL_BlitSurface(image, nullptr, scratch, nullptr);
        }
        const uint64_t sum = colours(scratch, 0, 0);
        SDL_FreeSurface(scratch);
        return sum;
    }

    // A checksum of the colours of a 36x36 square; the byte no colour uses
    // is left out, as blits fill it differently on different surfaces.
    static uint64_t colours(SDL_Surface* surface, int left, int top)
    {
        uint64_t sum = 1469598103934665603ull;
        SDL_LockSurface(surface);
        for (int y = top; y < top + 36; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = left; x < left + 36; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x], surface->format, &r, &g, &b);
                sum = (sum ^ (uint32_t(r) << 16 | uint32_t(g) << 8 | b)) * 1099511628211ull;
            }
        }
        SDL_UnlockSurface(surface);
        return sum;
    }

    // The cell's square as it is now with the images painted over it.
    uint64_t squareWith(CellIndex cell, std::initializer_list<SDL_Surface*> images) const
    {
        const Pixel p = corner(cell);
        return paintOver(&p, images);
    }

    // A cell with this word painted on the black board area.
    uint64_t onBlack(uint32_t word) const
    {
        const PegView& v = controller->view;
        SDL_Surface* image = (word & 2) ? v.pegImage : (word & 1) ? v.holeImage : v.emptyImage;
        if (word & 4)
            return paintOver(nullptr, {image, v.selectedImage});
        return paintOver(nullptr, {image});
    }

    uint64_t square(CellIndex cell) const
    {
        const Pixel p = corner(cell);
        return colours(screen, p.x, p.y);
    }

    DataDir data;
    Board board;
    Sound* sound = nullptr;
    PegController* controller = nullptr;
    int32_t savedTrail = helpTrail;
    int32_t savedWins = pegWins;
};

// Cell 12 of this 2-D board has no hole, cell 14 is a hole, cell 15 a peg.
const char* const rowsWithEveryKind = "xxox\nxoxx\nxxxx\n-xox\n";

}  // namespace

TEST_F(PegScreen, RedrawPaintsEveryCellInPlayAndTheInstructions)
{
    data.put("b2-0w.peg", rowsWithEveryKind);
    data.put("b3-0w.peg", std::string(rowsWithEveryKind) + std::string(47, 'o') + "x");
    open();
    ASSERT_NE(controller->view.pegImage, nullptr);
    ASSERT_NE(controller->view.selectedImage, nullptr);

    auto expectCells = [&](CellIndex count) {
        for (CellIndex cell = 0; cell < count; ++cell)
            ASSERT_EQ(square(cell), onBlack(board.cellAt(cell))) << "cell " << cell << " word " << board.cellAt(cell);
    };
    expectCells(16);
    EXPECT_NE(square(12), square(14));
    EXPECT_NE(square(14), square(15));

    const int lines[] = {384, 434, 474, 498};
    uint64_t text[4];
    for (int i = 0; i < 4; ++i)
        text[i] = area(600, lines[i] - 12, 200, 24);

    controller->view.dims = 3;
    controller->setDimensions(3);
    expectCells(64);
    EXPECT_EQ(board.cellAt(63), 2u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(area(600, lines[i] - 12, 200, 24), text[i]) << "line " << i << " stays";

    // The frame alone leaves those bands without the lines.
    controller->view.View::redraw();
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(area(600, lines[i] - 12, 200, 24), text[i]) << "line " << i;
}

TEST_F(PegScreen, MovesRepaintTheirSquares)
{
    data.put("b2-0w.peg", "xxoo\noooo\nooxo\nooox\n");
    open();
    const PegView& v = controller->view;

    uint64_t expected = squareWith(15, {v.holeImage});
    const uint64_t untouched = square(3);
    press(15);
    EXPECT_EQ(square(15), expected) << "the first peg taken away";
    EXPECT_EQ(square(3), untouched);

    expected = squareWith(0, {v.pegImage, v.selectedImage});
    press(0);
    EXPECT_EQ(square(0), expected) << "selected: the mark over the peg";
    EXPECT_NE(square(0), squareWith(0, {v.pegImage})) << "the mark shows";

    const uint64_t from = squareWith(0, {v.holeImage});
    const uint64_t over = squareWith(1, {v.holeImage});
    const uint64_t landing = squareWith(2, {v.pegImage});
    press(1);
    EXPECT_EQ(square(0), from);
    EXPECT_EQ(square(1), over);
    EXPECT_EQ(square(2), landing);
    EXPECT_EQ(controller->model->jumps, 1);
}

TEST_F(PegScreen, LeftPressRefusedJumpOnlyRemovesTheMark)
{
    data.put("b2-0w.peg", "xoxo\noooo\nxooo\nooox\n");
    open();
    press(15);
    press(0);
    const uint64_t plain = squareWith(0, {controller->view.pegImage});
    press(2); // not a neighbour of 0
    EXPECT_FALSE(controller->model->hasSelection());
    EXPECT_EQ(square(0), plain);
    EXPECT_EQ(board.cellAt(2), 2u);
}

TEST_F(PegScreen, OnlyThePlainLeftButtonJumps)
{
    // Pegs at 0 and 1 with a hole at 2: 0 over 1 is a legal jump. The peg at
    // 10 keeps every game here from being won.
    struct Case {
        int button;
        CellIndex pressed;
        bool jumped;
        CellIndex selectedAfter; // 16: none
    } cases[] = {
        {1, 1, true, 16},  // the left button jumps
        {0, 1, true, 16},  // "1 or less"
        {2, 1, false, 1},  // Shift-left, the middle button: select instead
        {3, 1, false, 1},  // the right button
        {4, 1, false, 1},  // Shift-right
        {3, 2, false, 0},  // on an empty hole: nothing, the selection stays
        {1, 2, false, 16}, // a left press on an empty hole only deselects
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button) + " on " + std::to_string(c.pressed));
        data.put("b2-0w.peg", "xxoo\noooo\nooxo\nooox\n");
        delete controller;
        open();
        press(15, c.button); // any button takes the first peg away
        ASSERT_EQ(board.cellAt(15), 1u);
        press(0, c.button); // any button selects while none is selected
        ASSERT_EQ(controller->model->selected, 0u);
        press(c.pressed, c.button);
        EXPECT_EQ(controller->model->jumps, c.jumped ? 1 : 0);
        EXPECT_EQ(controller->model->selected, c.selectedAfter);
    }
}

TEST_F(PegScreen, ReleasesAndPressesOffTheCellsDoNothing)
{
    data.put("b2-0w.peg", "xxoo\noooo\nooxo\nooox\n");
    open();
    const Pixel p = corner(15);
    for (int button = 1; button <= 3; ++button)
        controller->mouseEvent(true, p.x + 18, p.y + 18, button);
    EXPECT_TRUE(controller->model->starting);
    press(15);
    press(0);
    for (const Pixel& off : {Pixel{227, 300}, Pixel{300, 372}, Pixel{10, 10}, Pixel{599, 599}}) {
        controller->mouseEvent(false, off.x, off.y, 1);
        controller->mouseEvent(true, off.x, off.y, 1);
    }
    EXPECT_EQ(controller->model->selected, 0u);
    EXPECT_EQ(controller->model->jumps, 0);
}

TEST_F(PegScreen, EventsThePanelTakesNeverReachTheBoard)
{
    data.put("b2-0w.peg", "xxoo\noooo\nooxo\nooox\n");
    data.put("top.hlp", "");
    open();
    // Open the help over the board: it takes every press on the board area.
    controller->mouseEvent(false, 700, 560, 1);
    controller->mouseEvent(true, 700, 560, 1);
    ASSERT_NE(controller->view.help, nullptr);
    for (int button = 1; button <= 4; ++button) {
        press(15, button);
        const Pixel p = corner(15);
        controller->mouseEvent(true, p.x + 18, p.y + 18, button);
    }
    EXPECT_TRUE(controller->model->starting);
    EXPECT_EQ(board.cellAt(15), 2u);

    // A button pressed with the right button is the panel's too; its release
    // closes the help.
    controller->mouseEvent(false, 610, 80, 3);
    controller->mouseEvent(true, 610, 80, 3);
    EXPECT_EQ(controller->view.help, nullptr);
    press(15);
    EXPECT_FALSE(controller->model->starting);
}

TEST_F(PegScreen, OnlyRealChangesStartANewGame)
{
    data.put("b2-0w.peg", "xxoo\noooo\nooxo\nooox\n");
    data.put("b2-1w.peg", "oxxx\noooo\noooo\noooo\n");
    data.put("b2-0n.peg", "ooxx\noooo\noooo\noooo\n");
    open();
    press(15);
    controller->setDimensions(2);
    controller->setLevel(0);
    controller->setWrap(true);
    EXPECT_FALSE(controller->model->starting) << "the game goes on";
    EXPECT_EQ(board.cellAt(15), 1u);

    controller->newGame();
    EXPECT_TRUE(controller->model->starting);
    EXPECT_EQ(board.cellAt(15), 2u) << "the same file read again";

    controller->setLevel(1);
    EXPECT_EQ(controller->level, 1);
    EXPECT_EQ(controller->model->level, 1);
    EXPECT_EQ(board.cellAt(0), 1u);
    controller->setLevel(0);
    controller->setWrap(false);
    EXPECT_FALSE(controller->model->wrap);
    EXPECT_EQ(board.cellAt(0), 1u);
    EXPECT_EQ(board.cellAt(2), 2u);
}

TEST_F(PegScreen, WithoutImagesOrBoardNothingIsDrawn)
{
    DataDir empty;
    board.fillBoard(2);
    open();
    EXPECT_EQ(controller->view.pegImage, nullptr);
    const uint64_t drawn = area(0, 0, 600, 600);
    SDL_Rect all = {0, 0, 600, 600};
    SDL_FillRect(screen, &all, controller->view.black);
    EXPECT_EQ(drawn, area(0, 0, 600, 600)) << "a black board area";
    press(5);
    press(6);
    press(7);
    EXPECT_EQ(controller->model->pegCount, -1) << "no file: the count starts at 0 and only falls";
    EXPECT_FALSE(controller->model->won);
}
