// How BombSquad looks.
#include "games/bombsquad/BombSquadView.h"

#include "board/Layout.h"
#include "games/bombsquad/BombSquadModel.h"
#include "shell/Font.h"
#include "shell/Video.h"

namespace Morvath_Zendrel {

BombSquadView::BombSquadView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : View(screen, sound, board, dims, level, wrap)
{
    coveredImage = loadImage("covered.png");
    uncoveredImage = loadImage("uncovered.png");
    flaggedImage = loadImage("flagged.png");
    bombImage = loadImage("bomb.png");
    font = new Font;
}

BombSquadView::~BombSquadView()
{
    delete font;
    freeImage(bombImage);
    freeImage(flaggedImage);
    freeImage(uncoveredImage);
    freeImage(coveredImage);
}

void BombSquadView::redraw()
{
    View::redraw();
    if (!screen)
        return;
    const CellIndex end = cellsInPlay();
    for (CellIndex cell = 0; cell < end; ++cell)
        paintCell(cell, false);
    font->drawText(screen, false, 700, 434, "Click on a tile to reveal it.");
    font->drawText(screen, false, 700, 474, "Right-click or Shift-click");
    font->drawText(screen, false, 700, 498, "on a tile to flag it.");
    updateRect(screen, 0, 0, 0, 0);
}

void BombSquadView::drawCell(CellIndex cell) { paintCell(cell, true); }

void BombSquadView::paintCell(CellIndex cell, bool update)
{
    if (!screen)
        return;
    const Pixel at = cellToPixel(cell, dims);
    const uint32_t w = board->cellAt(cell);
    const bool uncovered = (w & uncoveredBit) != 0;
    blitAt(uncovered ? uncoveredImage : coveredImage, screen, at.x, at.y);
    if (uncovered || revealAll) {
        if (w & bombBit)
            blitAt(bombImage, screen, at.x, at.y);
        else if ((w & bombCountMask) != 0)
            font->drawText(screen, false, at.x + 18, at.y + 26, "%d", int(w & bombCountMask));
    }
    if (w & flaggedBit)
        blitAt(flaggedImage, screen, at.x, at.y);
    if (update)
        updateRect(screen, at.x, at.y, cellPitch, cellPitch);
}

void BombSquadView::showVictory(int32_t first, int32_t second)
{
    revealAll = true;
    redraw();
    View::showVictory(first, second);
}

void BombSquadView::showDefeat()
{
    revealAll = true;
    redraw();
    View::showDefeat();
}

}  // namespace Morvath_Zendrel
