// What the views compose once and copy after (a cell's look, the panel) must
// put on the screen exactly what drawing every layer in order puts there:
// for every kind of cell, over whatever the square showed before and over the
// redraw's black, with the shipped art and with art whose lowest layer leaves
// the square partly uncovered.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Layout.h"
#include "games/bombsquad/BombSquadModel.h"
#include "games/bombsquad/BombSquadView.h"
#include "games/maze/MazeModel.h"
#include "games/maze/MazeView.h"
#include "games/peg/PegModel.h"
#include "games/peg/PegView.h"
#include "games/tile/TileView.h"
#include "media/Font.h"
#include "screens/CellLooks.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::DataDir;
using testing_support::ScreenTest;

namespace {

// The shipped art, or the shipped art with the files named in missing left
// out, or replaced by a smaller opaque square (so the layers above show
// through around it).
enum class Art { shipped, lowestMissing, lowestSmall };

const char* artName(Art art)
{
    return art == Art::shipped ? "shipped art" : art == Art::lowestMissing ? "lowest layer missing" : "lowest layer small";
}

void putArt(const DataDir& data, Art art, const std::vector<std::string>& lowest)
{
    for (const char* name : {"panel.png", "overlay.png", "dimOff.png", "dimOn.png", "setOff.png", "setOn.png",
                             "actOff.png", "actOn.png", "helpOff.png", "helpOn.png", "victory.png", "defeat.png",
                             "font.png", "unmarked.png", "marked.png", "goal.png", "me.png", "wall0.png", "wall1.png",
                             "wall2.png", "wall3.png", "wall4.png", "wall5.png", "wall6.png", "wall7.png",
                             "centers.png", "borders.png", "covered.png", "uncovered.png", "flagged.png", "bomb.png",
                             "peg.png", "hole.png", "empty.png", "selected.png"}) {
        bool isLowest = false;
        for (const std::string& l : lowest)
            isLowest = isLowest || l == name;
        if (!isLowest || art == Art::shipped) {
            data.copyShipped(name);
        } else if (art == Art::lowestSmall) {
            // A loader tells the format by the contents: a BMP serves under a .png name.
            SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, 30, 30, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
            SDL_FillRect(image, nullptr, SDL_MapRGB(image->format, 90, 40, 160));
            SDL_SaveBMP(image, (data.root + "/data/" + name).c_str());
            SDL_FreeSurface(image);
        }
    }
}

class ComposedLooks : public ScreenTest, public ::testing::WithParamInterface<Art> {
protected:
    // The colours of a rectangle of the screen, row by row.
    std::vector<uint32_t> snapshot(int x, int y, int w, int h) const
    {
        std::vector<uint32_t> out;
        SDL_LockSurface(screen);
        for (int j = y; j < y + h; ++j) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(screen->pixels) +
                                                                    j * screen->pitch);
            for (int i = x; i < x + w; ++i)
                out.push_back(row[i] & colourBits());
        }
        SDL_UnlockSurface(screen);
        return out;
    }

    // Noise of its own for each seed over the rectangle, as a square shows
    // whatever was painted there before.
    void paintNoise(unsigned seed, int x, int y, int w, int h)
    {
        std::srand(seed);
        SDL_LockSurface(screen);
        for (int j = y; j < y + h; ++j) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + j * screen->pitch);
            for (int i = x; i < x + w; ++i)
                row[i] = SDL_MapRGB(screen->format, Uint8(std::rand()), Uint8(std::rand()), Uint8(std::rand()));
        }
        SDL_UnlockSurface(screen);
    }

    // For every kind: the view's drawCell of a cell of that kind, twice (the
    // second from what the first composed), over noise, against the layers
    // drawn in order by drawInOrder over the same noise. The rectangle
    // compared reaches a cell beyond the square on every side, where a
    // count's glyphs may fall.
    void expectDrawCellAsLayers(View& view, Board& board, CellIndex cell, const std::vector<uint32_t>& kinds,
                                const std::function<void(int x, int y, uint32_t kind)>& drawInOrder)
    {
        const Pixel at = cellToPixel(cell, view.dims);
        const int x = at.x - cellPitch, y = at.y - cellPitch, side = 3 * cellPitch;
        for (size_t k = 0; k < kinds.size(); ++k) {
            paintNoise(unsigned(k), x, y, side, side);
            drawInOrder(at.x, at.y, kinds[k]);
            const std::vector<uint32_t> expected = snapshot(x, y, side, side);
            for (int time = 1; time <= 2; ++time) {
                paintNoise(unsigned(k), x, y, side, side);
                board.cellAt(cell) = kinds[k];
                view.drawCell(cell);
                ASSERT_EQ(snapshot(x, y, side, side), expected)
                    << artName(GetParam()) << ": kind 0x" << std::hex << kinds[k] << std::dec << ", drawn " << time
                    << (time == 1 ? " time" : " times");
            }
        }
    }

    // The whole screen after the view's redraw of a board holding the kinds
    // (at most 256 at a time, 4 dimensions), against the frame and every
    // cell's layers drawn in order over black.
    void expectRedrawAsLayers(View& view, Board& board, const std::vector<uint32_t>& kinds,
                              const std::function<void(int x, int y, uint32_t kind)>& drawInOrder,
                              const std::function<void()>& drawTexts)
    {
        for (size_t first = 0; first < kinds.size(); first += 256) {
            board.fillBoard(0);
            for (size_t k = first; k < kinds.size() && k < first + 256; ++k)
                board.cellAt(CellIndex(k - first)) = kinds[k];
            paintNoise(unsigned(first), 0, 0, 800, 600);
            view.redraw();
            const std::vector<uint32_t> shown = snapshot(0, 0, 800, 600);

            paintNoise(unsigned(first), 0, 0, 800, 600);
            drawFrameInOrder(view);
            for (CellIndex c = 0; c < 256; ++c) {
                const Pixel at = cellToPixel(c, 4);
                drawInOrder(at.x, at.y, board.cellAt(c));
            }
            if (drawTexts)
                drawTexts();
            ASSERT_EQ(shown, snapshot(0, 0, 800, 600)) << artName(GetParam()) << ": kinds from " << first;
        }
    }

    // The frame as its redraw paints it: black, the panel, each button in its
    // look, the overlay.
    void drawFrameInOrder(View& view)
    {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        blit(view.panel, 600, 0);
        SDL_Surface* const off[] = {view.dimOff, view.dimOff, view.dimOff, view.setOff, view.setOff,
                                    view.setOff, view.setOff, view.actOff, view.actOff, view.helpOff};
        SDL_Surface* const on[] = {view.dimOn, view.dimOn, view.dimOn, view.setOn, view.setOn,
                                   view.setOn, view.setOn, view.actOn, view.actOn, view.helpOn};
        for (int i = 0; i < panelButtonCount; ++i)
            blit(view.lit[i] ? on[i] : off[i], panelButtons[i].x, panelButtons[i].y);
        blit(view.overlay, 600, 0);
    }

    void blit(SDL_Surface* image, int x, int y, int sx = 0, int sy = 0, int w = -1, int h = -1)
    {
        if (!image)
            return;
        SDL_Rect from = {Sint16(sx), Sint16(sy), Uint16(w < 0 ? image->w : w), Uint16(h < 0 ? image->h : h)};
        SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
        SDL_BlitSurface(image, &from, screen, &to);
    }

    Board board;
};

}  // namespace

TEST_P(ComposedLooks, MazeCellsOfEveryKind)
{
    DataDir data;
    putArt(data, GetParam(), {"unmarked.png", "marked.png"});
    MazeView view(screen, nullptr, &board, 4, 0, true);
    std::vector<uint32_t> kinds;
    for (uint32_t walls = 0; walls < 256; ++walls) {
        for (uint32_t marks : {0u, markedBit, goalBit, playerBit, markedBit | playerBit, goalBit | playerBit})
            kinds.push_back(walls << 16 | marks);
    }
    auto inOrder = [&](int x, int y, uint32_t w) {
        blit((w & markedBit) ? view.markedImage : view.unmarkedImage, x, y);
        if (w & goalBit)
            blit(view.goalImage, x, y);
        for (int i = 0; i < mazeWallImages; ++i) {
            if (w & (1u << (16 + i)))
                blit(view.wallImages[i], x, y);
        }
        if (w & playerBit)
            blit(view.meImage, x, y);
    };
    expectDrawCellAsLayers(view, board, 85, kinds, inOrder);
    expectRedrawAsLayers(view, board, kinds, inOrder, nullptr);
}

TEST_P(ComposedLooks, TileFacesOfEveryTile)
{
    DataDir data;
    putArt(data, GetParam(), {"borders.png"});
    TileView view(screen, nullptr, &board, 4, 0, true);
    std::vector<uint32_t> kinds;
    for (uint32_t t = 0; t < 256; ++t)
        kinds.push_back(t);
    auto inOrder = [&](int x, int y, uint32_t t) {
        if (t == 255) {
            SDL_Rect square = {Sint16(x), Sint16(y), cellPitch, cellPitch};
            SDL_FillRect(screen, &square, SDL_MapRGB(screen->format, 0, 0, 0));
            return;
        }
        const Coords c = unpackIndex(CellIndex(t));
        blit(view.bordersImage, x, y, cellPitch * int(c.c[2]), cellPitch * int(c.c[3]), cellPitch, cellPitch);
        blit(view.centersImage, x, y, cellPitch * int(c.c[0]), cellPitch * int(c.c[1]), cellPitch, cellPitch);
    };
    auto texts = [&] {
        for (int y : {434, 474, 498}) {
            const char* line = y == 434 ? "Click on a tile to slide it."
                                        : y == 474 ? "Right-click or Shift-click" : "to see the winning state.";
            view.font->drawText(screen, false, 700, y, "%s", line);
        }
    };
    expectDrawCellAsLayers(view, board, 85, kinds, inOrder);
    expectRedrawAsLayers(view, board, kinds, inOrder, texts);
}

TEST_P(ComposedLooks, BombSquadCellsOfEveryKindCoveredOrRevealed)
{
    // Also with glyphs without a transparent pixel: a count's cell then shows
    // all 32 rows, past the square and over the one below.
    for (bool solidFont : {false, true}) {
        SCOPED_TRACE(solidFont ? "solid glyphs" : "the art's glyphs");
        DataDir data;
        putArt(data, GetParam(), {"covered.png", "uncovered.png"});
        if (solidFont) {
            SDL_Surface* font = SDL_CreateRGBSurface(SDL_SWSURFACE, 252, 256, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
            for (int y = 0; y < 256; y += 4) {
                SDL_Rect band = {0, Sint16(y), 252, 4};
                SDL_FillRect(font, &band, SDL_MapRGB(font->format, Uint8(y), Uint8(255 - y), 80));
            }
            SDL_SaveBMP(font, (data.root + "/data/font.png").c_str());
            SDL_FreeSurface(font);
        }
        BombSquadView view(screen, nullptr, &board, 4, 0, true);
        std::vector<uint32_t> kinds;
        for (uint32_t state : {0u, uncoveredBit, flaggedBit, uncoveredBit | flaggedBit}) {
            kinds.push_back(state | bombBit);
            for (uint32_t count = 0; count <= 8; ++count)
                kinds.push_back(state | count);
        }
        for (bool reveal : {false, true}) {
            view.revealAll = reveal;
            auto inOrder = [&](int x, int y, uint32_t w) {
                blit((w & uncoveredBit) ? view.uncoveredImage : view.coveredImage, x, y);
                if ((w & uncoveredBit) || reveal) {
                    if (w & bombBit)
                        blit(view.bombImage, x, y);
                    else if (w & bombCountMask)
                        view.font->drawText(screen, false, x + 18, y + 26, "%d", int(w & bombCountMask));
                }
                if (w & flaggedBit)
                    blit(view.flaggedImage, x, y);
            };
            auto texts = [&] {
                view.font->drawText(screen, false, 700, 434, "Click on a tile to reveal it.");
                view.font->drawText(screen, false, 700, 474, "Right-click or Shift-click");
                view.font->drawText(screen, false, 700, 498, "on a tile to flag it.");
            };
            SCOPED_TRACE(reveal ? "revealed" : "covered");
            expectDrawCellAsLayers(view, board, 85, kinds, inOrder);
            // Counts in every cell, so that each one's glyphs fall on the next.
            std::vector<uint32_t> board256;
            for (int i = 0; i < 256; ++i)
                board256.push_back(kinds[size_t(i) % kinds.size()]);
            expectRedrawAsLayers(view, board, board256, inOrder, texts);
        }
    }
}

TEST_P(ComposedLooks, PegCellsOfEveryKind)
{
    DataDir data;
    putArt(data, GetParam(), {"peg.png", "hole.png", "empty.png"});
    PegView view(screen, nullptr, &board, 4, 0, true);
    std::vector<uint32_t> kinds;
    for (uint32_t w = 0; w < 8; ++w)
        kinds.push_back(w);
    auto inOrder = [&](int x, int y, uint32_t w) {
        blit((w & pegPegBit) ? view.pegImage : (w & pegHoleBit) ? view.holeImage : view.emptyImage, x, y);
        if (w & pegSelectedBit)
            blit(view.selectedImage, x, y);
    };
    auto texts = [&] {
        const std::pair<int, const char*> lines[] = {{384, "Remove a peg to start."},
                                                     {434, "Click the peg to jump with."},
                                                     {474, "Then, click the peg"},
                                                     {498, "to jump over."}};
        for (const auto& line : lines)
            view.font->drawText(screen, false, 700, line.first, "%s", line.second);
    };
    expectDrawCellAsLayers(view, board, 85, kinds, inOrder);
    expectRedrawAsLayers(view, board, kinds, inOrder, texts);
}

// The panel is composed for one set of lit buttons at a time: a redraw after
// another setting or a button pressed shows that set, not the one before.
TEST_P(ComposedLooks, ThePanelFollowsTheLitButtons)
{
    DataDir data;
    putArt(data, GetParam(), {"panel.png"});
    PegView view(screen, nullptr, &board, 4, 0, true);
    struct Setting {
        int dims, level;
        bool wrap;
        int pressed;  // a button held lit besides, or -1
    };
    const Setting settings[] = {{2, 0, true, -1}, {2, 0, true, -1}, {4, 2, false, -1}, {3, 1, true, 7},
                                {3, 1, true, 9},  {2, 0, true, -1}};
    for (const Setting& s : settings) {
        view.dims = s.dims;
        view.level = s.level;
        view.wrap = s.wrap;
        view.syncPanel();
        if (s.pressed >= 0)
            view.lit[s.pressed] = true;
        paintNoise(1, 0, 0, 800, 600);
        view.View::redraw();
        const std::vector<uint32_t> shown = snapshot(0, 0, 800, 600);
        paintNoise(1, 0, 0, 800, 600);
        drawFrameInOrder(view);
        ASSERT_EQ(shown, snapshot(0, 0, 800, 600))
            << artName(GetParam()) << ": " << s.dims << " dimensions, level " << s.level << ", button " << s.pressed;
    }
}

INSTANTIATE_TEST_SUITE_P(Art, ComposedLooks, ::testing::Values(Art::shipped, Art::lowestMissing, Art::lowestSmall),
                         [](const ::testing::TestParamInfo<Art>& info) {
                             return info.param == Art::shipped         ? std::string("Shipped")
                                    : info.param == Art::lowestMissing ? std::string("LowestMissing")
                                                                       : std::string("LowestSmall");
                         });

namespace {

class CellLooksBound : public ScreenTest {};

// Past its bound a view forgets the looks it used longest ago and keeps
// those it goes on drawing: a 4-D Maze meets far more kinds over its games
// than it draws in one, and a new game should not compose the common ones
// again.
TEST_F(CellLooksBound, ForgetsTheLooksUsedLongestAgo)
{
    CellLooks looks;
    int composed = 0;
    auto compose = [&](SDL_Surface*) { ++composed; };
    const uint32_t bound = uint32_t(CellLooks::maxLooks);
    for (uint32_t kind = 0; kind < bound; ++kind)
        ASSERT_NE(looks.find(screen, kind, compose), nullptr);
    EXPECT_EQ(looks.size(), CellLooks::maxLooks);
    for (uint32_t kind = 0; kind < 10; ++kind)
        looks.find(screen, kind, compose);  // drawn again: the newest now
    composed = 0;
    looks.find(screen, bound, compose);
    EXPECT_EQ(looks.size(), CellLooks::maxLooks / 2 + 1) << "the older half forgotten, the new one kept";

    composed = 0;
    for (uint32_t kind : {0u, 9u, bound / 2 + 10, bound - 1, bound})
        looks.find(screen, kind, compose);
    EXPECT_EQ(composed, 0) << "looks drawn lately are kept";
    for (uint32_t kind : {10u, bound / 2 + 9}) {
        composed = 0;
        looks.find(screen, kind, compose);
        EXPECT_GT(composed, 0) << "kind " << kind << " was among the oldest and is composed again";
    }
}

}  // namespace

namespace {

class CellCover : public ScreenTest {};

// Whether a lowest layer hides its square decides whether a look is composed
// once or twice: an image that lets the square show through must never be
// taken for one that hides it.
TEST_F(CellCover, OnlyAnOpaqueImageOfTheCellsSizeHidesTheSquare)
{
    struct Case {
        const char* what;
        int side;
        bool alpha, colourKey;
        bool covers;
    };
    const Case cases[] = {
        {"opaque, the cell's size", cellPitch, false, false, true},
        {"opaque, larger than the cell", cellPitch + 4, false, false, true},
        {"opaque, smaller than the cell", cellPitch - 1, false, false, false},
        {"blended by its alpha", cellPitch, true, false, false},
        {"colour-keyed", cellPitch, false, true, false},
    };
    for (const Case& c : cases) {
        SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, c.side, c.side, 32, 0xFF0000, 0x00FF00, 0x0000FF,
                                                  c.alpha ? 0xFF000000 : 0);
        ASSERT_NE(image, nullptr);
        if (c.alpha)
            SDL_SetAlpha(image, SDL_SRCALPHA, 255);
        if (c.colourKey)
            SDL_SetColorKey(image, SDL_SRCCOLORKEY, 0);
        EXPECT_EQ(coversCell(image), c.covers) << c.what;
        SDL_FreeSurface(image);
    }
    EXPECT_FALSE(coversCell(nullptr));
}

// A look over a lowest layer that hides the square is composed once and
// covers; otherwise it is composed over black and over white, and covers
// only when the two came out the same.
TEST_F(CellCover, ALookIsComposedTwiceOnlyWhenItsBaseMayShowThrough)
{
    struct Case {
        const char* what;
        bool baseCovers;
        bool drawsOpaque;  // what compose draws: a whole opaque square, or nothing
        int composed;
        bool covers;
    };
    const Case cases[] = {
        {"base hides the square", true, true, 1, true},
        {"base may show through, drawn opaque", false, true, 2, true},
        {"base may show through, nothing drawn", false, false, 2, false},
    };
    for (const Case& c : cases) {
        CellLooks looks;
        looks.setBaseCovers(c.baseCovers);
        int composed = 0;
        auto compose = [&](SDL_Surface* square) {
            ++composed;
            if (c.drawsOpaque)
                SDL_FillRect(square, nullptr, SDL_MapRGB(square->format, 90, 40, 160));
        };
        const CellLooks::Look* look = looks.find(screen, 7, compose);
        ASSERT_NE(look, nullptr) << c.what;
        EXPECT_EQ(composed, c.composed) << c.what;
        EXPECT_EQ(look->covers, c.covers) << c.what;
        looks.find(screen, 7, compose);
        EXPECT_EQ(composed, c.composed) << c.what << ": found again, not composed again";
    }
}

}  // namespace
