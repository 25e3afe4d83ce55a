// The Peg screen's drawing.
#include "games/peg/PegView.h"

#include <SDL.h>

#include "board/Layout.h"
#include "games/peg/PegModel.h"
#include "shell/Font.h"
#include "shell/Video.h"

namespace Morvath_Zendrel {

namespace {

struct PanelLine {
    int y;
    const char* text;
};

// Shown in every state of the game, centred on the middle of the panel.
const PanelLine instructions[] = {
    {384, "Remove a peg to start."},
    {434, "Click the peg to jump with."},
    {474, "Then, click the peg"},
    {498, "to jump over."},
};

constexpr int panelMiddle = 700;

}  // namespace

PegView::PegView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : View(screen, sound, board, dims, level, wrap)
{
    pegImage = loadImage("peg.png");
    holeImage = loadImage("hole.png");
    emptyImage = loadImage("empty.png");
    selectedImage = loadImage("selected.png");
    font = new Font;
}

PegView::~PegView()
{
    delete font;
    freeImage(selectedImage);
    freeImage(emptyImage);
    freeImage(holeImage);
    freeImage(pegImage);
}

void PegView::redraw()
{
    View::redraw();
    if (!screen)
        return;
    for (CellIndex cell = 0; cell < cellsInPlay(); ++cell)
        paintCell(cell, false);
    for (const PanelLine& line : instructions)
        font->drawText(screen, false, panelMiddle, line.y, "%s", line.text);
    updateRect(screen, 0, 0, 0, 0);
}

void PegView::drawCell(CellIndex cell) { paintCell(cell, true); }

void PegView::paintCell(CellIndex cell, bool update)
{
    const Pixel at = cellToPixel(cell, dims);
    const uint32_t word = board->cellAt(cell);
    SDL_Surface* image = (word & pegPegBit) ? pegImage : (word & pegHoleBit) ? holeImage : emptyImage;
    blitAt(image, screen, at.x, at.y);
    if (word & pegSelectedBit)
        blitAt(selectedImage, screen, at.x, at.y);
    if (update)
        updateRect(screen, at.x, at.y, cellPitch, cellPitch);
}

}  // namespace Morvath_Zendrel
