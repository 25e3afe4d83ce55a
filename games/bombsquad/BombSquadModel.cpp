// The rules of BombSquad.
#include "games/bombsquad/BombSquadModel.h"

#include <cstdlib>

#include "games/bombsquad/BombSquadView.h"

namespace Morvath_Zendrel {

const int32_t bombTable[15] = {
    // level 0, 1, 2
    0,  0,  0,   // 0 dimensions: 1 cell
    1,  2,  3,   // 1 dimension: 4 cells
    2,  4,  8,   // 2 dimensions: 16 cells
    4,  8,  16,  // 3 dimensions: 64 cells
    16, 32, 64,  // 4 dimensions: 256 cells
};

namespace {

int clampSetting(int value, int highest) { return value < 0 ? 0 : value > highest ? highest : value; }

}  // namespace

BombSquadModel::BombSquadModel(Board* board, int dims, int level, bool wrap, BombSquadView* view)
    : board(board), dims(clampSetting(dims, 4)), level(clampSetting(level, 2)), wrap(wrap), view(view)
{
    setUp();
}

bool BombSquadModel::inPlay(CellIndex cell) const { return cell < CellIndex(cellCount[dims]); }

void BombSquadModel::setUp()
{
    board->fillBoard(0);
    const int32_t bombs = bombTable[dims * 3 + level];
    unsigned free = unsigned(cellCount[dims]);

    // The bombs chosen so far, ascending; drawing among the cells still free
    // keeps every bomb on a cell of its own.
    CellIndex chosen[Board::size];
    int32_t chosenCount = 0;
    for (int32_t b = 0; b < bombs; ++b) {
        CellIndex j = unsigned(std::rand()) % free;
        --free;
        for (int32_t i = 0; i < chosenCount; ++i) {
            if (j >= chosen[i])
                ++j;
        }
        board->cellAt(j) |= bombBit;
        CellIndex around[maxNeighbours];
        const unsigned n = neighbours(around, j, unsigned(dims), wrap);
        for (unsigned i = 0; i < n; ++i)
            board->cellAt(around[i]) += 1;
        int32_t gap = chosenCount;
        while (gap > 0 && chosen[gap - 1] > j) {
            chosen[gap] = chosen[gap - 1];
            --gap;
        }
        chosen[gap] = j;
        ++chosenCount;
    }

    bombCount = bombs;
    flagCount = 0;
    coveredCount = cellCount[dims];
    gameOver = false;
    if (view) {
        view->revealAll = false;
        view->syncPanel();
        view->redraw();
    }
}

void BombSquadModel::uncover(CellIndex cell, bool byPlayer)
{
    if (!inPlay(cell))
        return;
    const uint32_t w = board->cellAt(cell);
    if (w & (uncoveredBit | flaggedBit))
        return;
    --coveredCount;
    if (byPlayer && view)
        view->click();
    // Marked before the flood goes on, so the flood never comes back here:
    // its depth is at most the number of cells in play.
    board->cellAt(cell) = w | uncoveredBit;
    if (view)
        view->drawCell(cell);
    if (w & bombBit) {
        if (!gameOver) {
            gameOver = true;
            if (view)
                view->showDefeat();
        }
    } else if ((w & bombCountMask) == 0) {
        CellIndex around[maxNeighbours];
        const unsigned n = neighbours(around, cell, unsigned(dims), wrap);
        for (unsigned i = 0; i < n; ++i)
            uncover(around[i], false);
    }
    if (byPlayer)
        checkVictory();
}

void BombSquadModel::toggleFlag(CellIndex cell)
{
    if (!inPlay(cell))
        return;
    uint32_t& w = board->cellAt(cell);
    if (w & uncoveredBit)
        return;
    w ^= flaggedBit;
    if (w & flaggedBit)
        ++flagCount;
    else
        --flagCount;
    if (view) {
        view->click();
        view->drawCell(cell);
    }
    checkVictory();
}

void BombSquadModel::checkVictory()
{
    // No bomb is uncovered while the game runs, so equal counts mean every
    // bomb flagged, nothing else flagged and every other cell uncovered.
    if (!gameOver && flagCount == bombCount && coveredCount == flagCount) {
        gameOver = true;
        if (view)
            view->showVictory(bombCount, bombCount);
    }
}

}  // namespace Morvath_Zendrel
