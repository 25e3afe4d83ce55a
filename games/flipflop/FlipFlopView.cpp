// FlipFlop's screen.
#include "games/flipflop/FlipFlopView.h"

#include "board/Layout.h"
#include "media/ImageCache.h"
#include "media/Video.h"

namespace Morvath_Zendrel {

// Shows each cell as one of two images, chosen by whether its word is nonzero. A full redraw runs
// the base class first, paints the cells over it and shows the result once; a single cell is
// painted and its square updated at once. The images are held from construction to destruction.
FlipFlopView::FlipFlopView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : View(screen, sound, board, dims, level, wrap)
{
    onImage = holdImage("on.png");
    offImage = holdImage("off.png");
}

FlipFlopView::~FlipFlopView()
{
    letGo(offImage);
    letGo(onImage);
}

void FlipFlopView::redraw()
{
    View::redraw();
    for (CellIndex cell = 0; cell < cellsInPlay(); ++cell)
        paintCell(cell, false);
    showRedrawn();
}

void FlipFlopView::drawCell(CellIndex cell) { paintCell(cell, true); }

void FlipFlopView::paintCell(CellIndex cell, bool update)
{
    const Pixel at = cellToPixel(cell, dims);
    blitAt(board->cellAt(cell) ? onImage : offImage, screen, at.x, at.y);
    if (update)
        updateRect(screen, at.x, at.y, cellPitch, cellPitch);
}

}  // namespace Morvath_Zendrel
