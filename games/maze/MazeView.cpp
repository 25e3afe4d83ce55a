// How Maze looks.
#include "games/maze/MazeView.h"

#include <cstdio>

#include "board/Layout.h"
#include "games/maze/MazeModel.h"
#include "media/ImageCache.h"
#include "media/Video.h"

namespace Morvath_Zendrel {

// Paints each cell as a stack of images chosen by the bits of its word, with the player on top.
// redraw and drawCell both end in paintCell, which looks for a ready-made square in looks when the
// images allow it and passes along a way to draw the layers directly. The constructor must hold
// all the images before it can measure them for composable and the base cover.
MazeView::MazeView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : View(screen, sound, board, dims, level, wrap)
{
    unmarkedImage = holdImage("unmarked.png");
    markedImage = holdImage("marked.png");
    goalImage = holdImage("goal.png");
    meImage = holdImage("me.png");
    for (int i = 0; i < mazeWallImages; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "wall%1x.png", unsigned(i));
        wallImages[i] = holdImage(name);
    }
    // One image reaching outside the square is enough to turn composing off for every cell, since
    // a composed square could not hold the part that sticks out.
    composable = fitsCell(unmarkedImage) && fitsCell(markedImage) && fitsCell(goalImage) && fitsCell(meImage);
    for (SDL_Surface* wall : wallImages)
        composable = composable && fitsCell(wall);
    // Every cell has one of these two floors at the bottom, so both must cover the square for the
    // base to count as covering.
    looks.setBaseCovers(coversCell(unmarkedImage) && coversCell(markedImage));
}

MazeView::~MazeView()
{
    for (int i = mazeWallImages - 1; i >= 0; --i)
        letGo(wallImages[i]);
    letGo(meImage);
    letGo(goalImage);
    letGo(markedImage);
    letGo(unmarkedImage);
}

void MazeView::redraw()
{
    View::redraw();
    if (!screen)
        return;
    const CellIndex end = cellsInPlay();
    for (CellIndex cell = 0; cell < end; ++cell)
        paintCell(cell, false, true);
    showRedrawn();
}

void MazeView::drawCell(CellIndex cell) { paintCell(cell, true, false); }

void MazeView::paintCell(CellIndex cell, bool update, bool overBlack)
{
    if (!screen)
        return;
    const Pixel at = cellToPixel(cell, dims);
    // The generator leaves its parent links in the low bits. Kept in the key, they would make
    // cells that look alike count as different looks.
    const uint32_t w = board->cellAt(cell) & (markedBit | goalBit | playerBit | (0xFFu << 16));
    auto draw = [&](SDL_Surface* target, int x, int y) { drawLayers(target, x, y, w); };
    const CellLooks::Look* look = composable ? looks.find(screen, w, [&](SDL_Surface* square) { draw(square, 0, 0); })
                                             : nullptr;
    CellLooks::paint(look, screen, at.x, at.y, overBlack, draw);
    if (update)
        updateRect(screen, at.x, at.y, cellPitch, cellPitch);
}

void MazeView::drawLayers(SDL_Surface* target, int x, int y, uint32_t w)
{
    blitAt((w & markedBit) ? markedImage : unmarkedImage, target, x, y);
    if (w & goalBit)
        blitAt(goalImage, target, x, y);
    for (unsigned i = 0; i < unsigned(mazeWallImages); ++i) {
        // Image 3 goes with bit 19, the high wall of axis 1.
        if (w & (1u << (16 + i)))
            blitAt(wallImages[i], target, x, y);
    }
    if (w & playerBit)
        blitAt(meImage, target, x, y);
}

}  // namespace Morvath_Zendrel
