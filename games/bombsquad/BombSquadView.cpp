// How BombSquad looks.
#include "games/bombsquad/BombSquadView.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "board/Layout.h"
#include "games/bombsquad/BombSquadModel.h"
#include "media/Font.h"
#include "media/ImageCache.h"
#include "media/Video.h"

namespace Morvath_Zendrel {

// Paints each cell from its board word in layers: tile, then bomb or count, then flag. redraw and
// drawCell both go through paintCell, which copies a composed look when one covers the square and
// otherwise has drawLayers paint straight to the screen. Setting revealAll makes covered cells
// show their content too; the end of a game sets it and a new game clears it.
BombSquadView::BombSquadView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : View(screen, sound, board, dims, level, wrap)
{
    coveredImage = holdImage("covered.png");
    uncoveredImage = holdImage("uncovered.png");
    flaggedImage = holdImage("flagged.png");
    bombImage = holdImage("bomb.png");
    font = new Font;
    // One image that fails fitsCell turns composed looks off for every cell, and paintCell then
    // draws the layers each time.
    composable = fitsCell(coveredImage) && fitsCell(uncoveredImage) && fitsCell(flaggedImage) && fitsCell(bombImage);
    looks.setBaseCovers(coversCell(coveredImage) && coversCell(uncoveredImage));
}

BombSquadView::~BombSquadView()
{
    delete font;
    letGo(bombImage);
    letGo(flaggedImage);
    letGo(uncoveredImage);
    letGo(coveredImage);
}

void BombSquadView::redraw()
{
    View::redraw();
    if (!screen)
        return;
    const CellIndex end = cellsInPlay();
    // Cells are painted without an update of their own, since showRedrawn follows once the texts
    // are drawn too.
    for (CellIndex cell = 0; cell < end; ++cell)
        paintCell(cell, false);
    font->drawText(screen, false, 700, 434, "Click on a tile to reveal it.");
    font->drawText(screen, false, 700, 474, "Right-click or Shift-click");
    font->drawText(screen, false, 700, 498, "on a tile to flag it.");
    showRedrawn();
}

void BombSquadView::drawCell(CellIndex cell) { paintCell(cell, true); }

void BombSquadView::paintCell(CellIndex cell, bool update)
{
    if (!screen)
        return;
    const Pixel at = cellToPixel(cell, dims);
    const uint32_t w = board->cellAt(cell);
    // A covered cell with count 2 has kind 0 while hidden, 0x8002 when revealed and 0x9002 when
    // uncovered. The 0x8000 keeps a revealed empty cell apart from a hidden one.
    const bool shown = (w & uncoveredBit) || revealAll;
    // A bomb beside other bombs also carries a count, but shows only the bomb, so its count is
    // taken as 0.
    const int count = (shown && !(w & bombBit)) ? int(w & bombCountMask) : 0;
    // What the look depends on: the tile, the content shown and the flag.
    const uint32_t kind = (w & (uncoveredBit | flaggedBit)) | (shown ? (w & (bombBit | bombCountMask)) | 0x8000u : 0u);
    auto draw = [&](SDL_Surface* target, int x, int y) { drawLayers(target, x, y, w, shown); };
    const CellLooks::Look* look =
        composable ? looks.find(screen, kind, [&](SDL_Surface* square) { draw(square, 0, 0); }) : nullptr;
    // A count's glyphs reach the square below, whose own painting may come
    // first or later: only a look that covers its square is copied.
    if (look && look->covers) {
        CellLooks::paint(look, screen, at.x, at.y, false, draw);
        if (count != 0)
            drawCountOutside(at.x, at.y, count);
    } else {
        draw(screen, at.x, at.y);
    }
    if (update)
        updateRect(screen, at.x, at.y, cellPitch, cellPitch);
}

// shown is separate from uncoveredBit so that a revealed cell keeps its covered tile beneath the
// content. The flag goes last and stays on top.
void BombSquadView::drawLayers(SDL_Surface* target, int x, int y, uint32_t w, bool shown)
{
    blitAt((w & uncoveredBit) ? uncoveredImage : coveredImage, target, x, y);
    if (shown) {
        if (w & bombBit)
            blitAt(bombImage, target, x, y);
        else if ((w & bombCountMask) != 0)
            font->drawText(target, false, x + 18, y + 26, "%d", int(w & bombCountMask));
    }
    if (w & flaggedBit)
        blitAt(flaggedImage, target, x, y);
}

// Draws the count again at the position drawLayers uses, clipped to the bands around the square.
// Drawing inside the square as well would put the digits over a flag.
void BombSquadView::drawCountOutside(int x, int y, int count)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    const Font::Box box = font->updateBox(text, x + 18, y + 26);
    const int left = box.x, top = box.y, right = box.x + font->textWidth(text), bottom = box.y + box.h;
    struct Band {
        int x0, y0, x1, y1;
    };
    // The upper and lower bands take the full text width and the side bands only the square's
    // height, so no pixel is drawn twice.
    const Band bands[] = {
        {left, top, right, y},                                  // above the square
        {left, y + cellPitch, right, bottom},                   // below it
        {left, y, x, y + cellPitch},                            // to its left
        {x + cellPitch, y, right, y + cellPitch},               // to its right
    };
    SDL_Rect saved;
    SDL_GetClipRect(screen, &saved);
    for (const Band& band : bands) {
        const int x0 = std::max(band.x0, int(saved.x)), y0 = std::max(band.y0, int(saved.y));
        const int x1 = std::min(band.x1, saved.x + int(saved.w)), y1 = std::min(band.y1, saved.y + int(saved.h));
        // A side the text doesn't reach gives an empty band: with x = 228 and left = 240, the left
        // band would run from 240 to 228. Skipping it also keeps a negative width out of the
        // Uint16 casts.
        if (x1 <= x0 || y1 <= y0)
            continue;
        SDL_Rect clip = {Sint16(x0), Sint16(y0), Uint16(x1 - x0), Uint16(y1 - y0)};
        SDL_SetClipRect(screen, &clip);
        font->drawText(screen, false, x + 18, y + 26, "%s", text);
    }
    SDL_SetClipRect(screen, &saved);
}

// revealAll must be set before redraw, because paintCell reads it for each cell.
void BombSquadView::showVictory(int32_t first, int32_t second)
{
    revealAll = true;
    redraw();
    View::showVictory(first, second);
}

// revealAll stays set afterwards, so cells drawn later still show their content until setUp or
// newGame clears it.
void BombSquadView::showDefeat()
{
    revealAll = true;
    redraw();
    View::showDefeat();
}

}  // namespace Morvath_Zendrel
