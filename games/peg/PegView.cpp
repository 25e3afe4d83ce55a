// The Peg screen's drawing.
#include "games/peg/PegView.h"

#include <SDL.h>

#include "board/Layout.h"
#include "games/peg/PegModel.h"
#include "media/Font.h"
#include "media/ImageCache.h"
#include "media/Video.h"

namespace Morvath_Zendrel {

namespace {

// Paints the Peg board from its cell words and writes the instructions on the panel. redraw and
// drawCell both go through paintCell, which boils a word down to the number of its look and asks
// CellLooks for a square composed earlier. drawLayers is the one place that picks images, whether
// for such a square or for the screen itself. The images and the font are taken in the constructor
// and given back in the destructor.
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
    pegImage = holdImage("peg.png");
    holeImage = holdImage("hole.png");
    emptyImage = holdImage("empty.png");
    selectedImage = holdImage("selected.png");
    font = new Font;
    // One image that fails the test turns composed looks off for every cell; paintCell then passes
    // a null look along with the draw function.
    composable = fitsCell(pegImage) && fitsCell(holeImage) && fitsCell(emptyImage) && fitsCell(selectedImage);
    // selectedImage is left out because the mark is only ever drawn on top of one of these three.
    looks.setBaseCovers(coversCell(pegImage) && coversCell(holeImage) && coversCell(emptyImage));
}

PegView::~PegView()
{
    delete font;
    letGo(selectedImage);
    letGo(emptyImage);
    letGo(holeImage);
    letGo(pegImage);
}

void PegView::redraw()
{
    View::redraw();
    if (!screen)
        return;
    for (CellIndex cell = 0; cell < cellsInPlay(); ++cell)
        paintCell(cell, false, true);
    for (const PanelLine& line : instructions)
        font->drawText(screen, false, panelMiddle, line.y, "%s", line.text);
    showRedrawn();
}

void PegView::drawCell(CellIndex cell) { paintCell(cell, true); }

void PegView::paintCell(CellIndex cell, bool update, bool overBlack)
{
    const Pixel at = cellToPixel(cell, dims);
    // The peg bit wins over the hole bit, in the same order as in drawLayers; if the two differed,
    // one look could stand for two pictures. A selected peg, word 6, gives 2 | 4 = 6, and a plain
    // hole gives 1.
    const uint32_t word = board->cellAt(cell);
    // What the look depends on: which image, and the mark.
    const uint32_t kind = ((word & pegPegBit) ? 2u : (word & pegHoleBit) ? 1u : 0u) | (word & pegSelectedBit);
    auto draw = [&](SDL_Surface* target, int x, int y) { drawLayers(target, x, y, word); };
    const CellLooks::Look* look =
        composable && screen ? looks.find(screen, kind, [&](SDL_Surface* square) { draw(square, 0, 0); }) : nullptr;
    CellLooks::paint(look, screen, at.x, at.y, overBlack, draw);
    if (update)
        updateRect(screen, at.x, at.y, cellPitch, cellPitch);
}

void PegView::drawLayers(SDL_Surface* target, int x, int y, uint32_t word)
{
    SDL_Surface* image = (word & pegPegBit) ? pegImage : (word & pegHoleBit) ? holeImage : emptyImage;
    blitAt(image, target, x, y);
    if (word & pegSelectedBit)
        blitAt(selectedImage, target, x, y);
}

}  // namespace Morvath_Zendrel
