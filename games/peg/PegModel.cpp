// Peg solitaire rules and the board file reader.
#include "games/peg/PegModel.h"

#include <cstdio>

#include "media/DataFile.h"
#include "screens/Progress.h"
#include "screens/View.h"

namespace Morvath_Zendrel {

namespace {

// No board file is read past its first 4 KiB: a complete four-dimensional
// board is 256 cell characters and a few line breaks, and a file that never
// ends must not hold the game.
constexpr long boardByteLimit = 4 * 1024;

}  // namespace

PegModel::PegModel(Board* board, int dims, int level, bool wrap, View* view)
    : board(board), dims(dims), level(level), wrap(wrap), selected(0), pegCount(0), jumps(0), starting(true),
      won(false), view(view)
{
    setUp();
}

uint32_t PegModel::activeCells() const { return uint32_t(cellCount[dims]); }

bool PegModel::hasSelection() const { return selected < activeCells(); }

void PegModel::drawCell(CellIndex cell)
{
    if (view)
        view->drawCell(cell);
}

void PegModel::setUp()
{
    char name[64];
    std::snprintf(name, sizeof name, "../../data/b%d-%d%c.peg", int(dims), int(level), wrap ? 'w' : 'n');
    pegCount = 0;

    // A missing file, or one that is not a regular file, leaves the board as
    // the previous game left it.
    if (FILE* file = openRegularFile(name)) {
        // The board has room for 256 cells: reading stops at the 256th cell
        // character, since nothing after it could be stored.
        CellIndex k = 0;
        int c;
        for (long read = 0; k < Board::size && read < boardByteLimit && (c = std::fgetc(file)) != EOF; ++read) {
            switch (c) {
            case '-':
                board->cellAt(k++) = 0;
                break;
            case 'o':
                board->cellAt(k++) = pegHoleBit;
                break;
            case 'x':
                board->cellAt(k++) = pegPegBit;
                ++pegCount;
                break;
            default:
                break;
            }
        }
        std::fclose(file);
    }

    won = false;
    starting = true;
    selected = activeCells();
    jumps = 0;
    if (view) {
        view->syncPanel();
        view->redraw();
    }
}

void PegModel::select(CellIndex cell)
{
    uint32_t& word = board->cellAt(cell);
    if (!(word & pegPegBit))
        return;

    if (starting) {
        word = pegHoleBit;
        if (view)
            view->click();
        drawCell(cell);
        starting = false;
        --pegCount;
        return;
    }

    if (hasSelection()) {
        board->cellAt(selected) &= ~pegSelectedBit;
        drawCell(selected);
    }
    word |= pegSelectedBit;
    if (view)
        view->click();
    drawCell(cell);
    selected = cell;
}

void PegModel::jumpOver(CellIndex over)
{
    // Only the controller calls this, and only with a peg selected; without
    // one there is no peg to jump with and no mark to take off.
    if (!hasSelection())
        return;
    // Whatever follows, the press ends the selection.
    const CellIndex from = selected;
    board->cellAt(from) &= ~pegSelectedBit;
    drawCell(from);
    selected = activeCells();

    if (over == from || !(board->cellAt(over) & pegPegBit))
        return;

    CellIndex around[maxNeighbours];
    const unsigned count = neighbours(around, over, unsigned(dims), wrap);
    auto isNeighbour = [&](CellIndex cell) {
        for (unsigned i = 0; i < count; ++i) {
            if (around[i] == cell)
                return true;
        }
        return false;
    };
    if (!isNeighbour(from))
        return;

    // One step beyond over, away from from; without wrap a step off the edge
    // comes back round the ring here and is refused below as no neighbour.
    const Coords a = unpackIndex(from);
    const Coords b = unpackIndex(over);
    Coords beyond;
    for (int i = 0; i < 4; ++i)
        beyond.c[i] = (2 * b.c[i] - a.c[i]) & 3;
    const CellIndex landing = packCoords(beyond);
    if (!(board->cellAt(landing) & pegHoleBit) || !isNeighbour(landing))
        return;

    board->cellAt(from) = pegHoleBit;
    board->cellAt(over) = pegHoleBit;
    board->cellAt(landing) = pegPegBit;
    if (view)
        view->click();
    drawCell(from);
    drawCell(over);
    drawCell(landing);
    --pegCount;
    ++jumps;

    if (!won) {
        won = pegCount == 1;
        if (won) {
            // Counted before the picture, so that the run's values are whole
            // while it is on show.
            if (level == 2)
                ++pegWins;
            if (view)
                view->showVictory(jumps, jumps);
        }
    }
}

}  // namespace Morvath_Zendrel
