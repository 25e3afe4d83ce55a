// The Life screen's drawing.
#include "games/life/LifeView.h"

#include <SDL.h>

#include "board/Layout.h"
#include "media/Font.h"
#include "media/ImageCache.h"
#include "media/Video.h"

namespace Morvath_Zendrel {

namespace {

// Paints live and dead cells with two images and writes the instructions from a table of
// positioned text lines. A full redraw goes from the base class to the cells to the text and is
// shown once at the end, while drawCell paints one cell and updates only its square. The images
// and the font last as long as the view.
struct InstructionLine {
    int x;
    int y;
    const char* text;
};

const InstructionLine instructions[] = {
    {700, 434, "Click a cell to toggle it."},
    {700, 474, "Right-click or Shift-click"},
    {700, 498, "anywhere to pass time."},
};

}  // namespace

LifeView::LifeView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : View(screen, sound, board, dims, level, wrap)
{
    onImage = holdImage("on.png");
    offImage = holdImage("off.png");
    font = new Font;
}

LifeView::~LifeView()
{
    delete font;
    letGo(offImage);
    letGo(onImage);
}

void LifeView::redraw()
{
    View::redraw();
    for (CellIndex i = 0; i < cellsInPlay(); ++i)
        paintCell(i, false);
    // The text goes in as an argument to "%s", so a percent sign in an instruction would not be
    // read as a format.
    for (const InstructionLine& line : instructions)
        font->drawText(screen, false, line.x, line.y, "%s", line.text);
    showRedrawn();
}

void LifeView::drawCell(CellIndex cell) { paintCell(cell, true); }

void LifeView::paintCell(CellIndex cell, bool update)
{
    const Pixel at = cellToPixel(cell, dims);
    blitAt(board->cellAt(cell) != 0 ? onImage : offImage, screen, at.x, at.y);
    if (update)
        updateRect(screen, at.x, at.y, cellPitch, cellPitch);
}

}  // namespace Morvath_Zendrel
