// How Maze looks.
#include "games/maze/MazeView.h"

#include <cstdio>

#include "board/Layout.h"
#include "games/maze/MazeModel.h"
#include "shell/Video.h"

namespace Morvath_Zendrel {

MazeView::MazeView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : View(screen, sound, board, dims, level, wrap)
{
    unmarkedImage = loadImage("unmarked.png");
    markedImage = loadImage("marked.png");
    goalImage = loadImage("goal.png");
    meImage = loadImage("me.png");
    for (int i = 0; i < mazeWallImages; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "wall%1x.png", unsigned(i));
        wallImages[i] = loadImage(name);
    }
}

MazeView::~MazeView()
{
    for (int i = mazeWallImages - 1; i >= 0; --i)
        freeImage(wallImages[i]);
    freeImage(meImage);
    freeImage(goalImage);
    freeImage(markedImage);
    freeImage(unmarkedImage);
}

void MazeView::redraw()
{
    View::redraw();
    if (!screen)
        return;
    const CellIndex end = cellsInPlay();
    for (CellIndex cell = 0; cell < end; ++cell)
        paintCell(cell, false);
    updateRect(screen, 0, 0, 0, 0);
}

void MazeView::drawCell(CellIndex cell) { paintCell(cell, true); }

void MazeView::paintCell(CellIndex cell, bool update)
{
    if (!screen)
        return;
    const Pixel at = cellToPixel(cell, dims);
    const uint32_t w = board->cellAt(cell);
    blitAt((w & markedBit) ? markedImage : unmarkedImage, screen, at.x, at.y);
    if (w & goalBit)
        blitAt(goalImage, screen, at.x, at.y);
    for (unsigned i = 0; i < unsigned(mazeWallImages); ++i) {
        if (w & (1u << (16 + i)))
            blitAt(wallImages[i], screen, at.x, at.y);
    }
    if (w & playerBit)
        blitAt(meImage, screen, at.x, at.y);
    if (update)
        updateRect(screen, at.x, at.y, cellPitch, cellPitch);
}

}  // namespace Morvath_Zendrel
