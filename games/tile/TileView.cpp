// The Tile screen's drawing.
#include "games/tile/TileView.h"

#include <SDL.h>

#include "board/Layout.h"
#include "media/Font.h"
#include "media/ImageCache.h"
#include "media/Video.h"

namespace Morvath_Zendrel {

namespace {

// Paints the Tile board, either as it stands or in its winning arrangement. redraw and drawCell
// both end in paintCell, which picks the tile number for a cell, fills the gap with black and gets
// the other faces through CellLooks, with drawFace composing them from two sheets. showSolved
// changes only what is painted, never the board.
struct InstructionLine {
    int y;
    const char* text;
};

const InstructionLine instructions[] = {
    {434, "Click on a tile to slide it."},
    {474, "Right-click or Shift-click"},
    {498, "to see the winning state."},
};

}  // namespace

TileView::TileView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : View(screen, sound, board, dims, level, wrap), showSolved(false)
{
    centersImage = holdImage("centers.png");
    bordersImage = holdImage("borders.png");
    // Without a screen there is no pixel format to map to; gapColour then stays 0, and paintCell
    // returns before using it.
    if (screen)
        gapColour = SDL_MapRGB(screen->format, 0, 0, 0);
    font = new Font;
}

TileView::~TileView()
{
    delete font;
    letGo(bordersImage);
    letGo(centersImage);
}

void TileView::redraw()
{
    View::redraw();
    for (CellIndex i = 0; i < cellsInPlay(); ++i)
        paintCell(i, false, true);
    for (const InstructionLine& line : instructions)
        font->drawText(screen, false, 700, line.y, "%s", line.text);
    showRedrawn();
}

void TileView::drawCell(CellIndex cell) { paintCell(cell, true, false); }

void TileView::setShowSolved(bool on)
{
    if (on == showSolved)
        return;
    // Set before the repaint, because paintCell reads it for each cell.
    showSolved = on;
    redraw();
}

void TileView::paintCell(CellIndex cell, bool update, bool overBlack)
{
    if (!screen)
        return;
    const Pixel at = cellToPixel(cell, dims);
    // Tile t's home is cell t, so the cell's own index is its tile in the winning arrangement.
    const uint32_t tile = showSolved ? cell : board->cellAt(cell);
    // The gap is filled rather than skipped, since drawCell may be painting over the tile that has
    // just left.
    if (tile == cellsInPlay() - 1) {
        SDL_Rect square = {Sint16(at.x), Sint16(at.y), cellPitch, cellPitch};
        SDL_FillRect(screen, &square, gapColour);
    } else {
        auto draw = [&](SDL_Surface* target, int x, int y) { drawFace(target, x, y, tile); };
        const CellLooks::Look* look = faces.find(screen, tile, [&](SDL_Surface* square) { draw(square, 0, 0); });
        CellLooks::paint(look, screen, at.x, at.y, overBlack, draw);
    }
    if (update)
        updateRect(screen, at.x, at.y, cellPitch, cellPitch);
}

void TileView::drawFace(SDL_Surface* target, int x, int y, uint32_t tile)
{
    const Coords t = unpackIndex(tile);
    // The centre goes on second, over the border. With 36-pixel pieces, coordinates (3, 2, 1, 0)
    // take the border from (36, 0) and the centre from (108, 72).
    blitPart(bordersImage, cellPitch * int(t.c[2]), cellPitch * int(t.c[3]), cellPitch, cellPitch, target, x, y);
    blitPart(centersImage, cellPitch * int(t.c[0]), cellPitch * int(t.c[1]), cellPitch, cellPitch, target, x, y);
}

}  // namespace Morvath_Zendrel
