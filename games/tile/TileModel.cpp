// The rules of Tile.
#include "games/tile/TileModel.h"

#include <cstdlib>

#include "screens/View.h"

namespace Morvath_Zendrel {

// Scrambles a new board and plays the slides on it. setUp writes each cell's own number into it,
// exchanges pairs of tiles and reports to the view; slide then walks the gap to the pressed cell
// and asks solved whether the game is won. The gap is recorded twice, as the word n - 1 on the
// board and as its index in gap, so both must change together.
const int32_t swapCount[15] = {
//  level 0  level 1  level 2
    0,       0,       0,        // 0 dimensions
    2,       4,       8,        // 1 dimension
    2,       4,       8,        // 2 dimensions
    2,       4,       8,        // 3 dimensions
    2,       4,       8,        // 4 dimensions
};

TileModel::TileModel(Board* board, int32_t dims, int32_t level, bool wrap, View* view)
    : board(board), dims(dims), level(level), wrap(wrap), gap(0), moves(0), won(false), view(view)
{
    setUp();
}

void TileModel::setUp()
{
    const uint32_t n = uint32_t(cellCount[dims]);
    for (uint32_t i = 0; i < n; ++i)
        board->cellAt(i) = i;

    // Only tiles are exchanged, never the gap, and always in pairs of
    // distinct cells: each exchange flips the parity once.
    const int32_t swaps = swapCount[dims * 3 + level];
    for (int32_t k = 0; k < swaps; ++k) {
        // With n = 16 and a = 5, b is drawn from 0 to 13 and those from 5 up move to 6 to 14, so
        // it is neither a nor the gap's cell 15. The zero counts for 0 dimensions keep a one-cell
        // board from reaching a modulo by 0.
        const uint32_t a = unsigned(std::rand()) % (n - 1);
        uint32_t b = unsigned(std::rand()) % (n - 2);
        if (b >= a)
            ++b;
        const uint32_t kept = board->cellAt(a);
        board->cellAt(a) = board->cellAt(b);
        board->cellAt(b) = kept;
    }

    won = false;
    moves = 0;
    gap = n - 1;
    if (view) {
        view->syncPanel();
        view->redraw();
    }
}

void TileModel::slide(CellIndex cell)
{
    const uint32_t n = uint32_t(cellCount[dims]);
    // Cells outside the game are not the player's to press.
    if (cell >= n)
        return;
    const Coords target = unpackIndex(cell);
    Coords g = unpackIndex(gap);
    unsigned axis = 0;
    bool forward = true;
    if (!axisBetween(g, target, wrap, axis, forward))
        return;

    do {
        // Adding 3 and masking steps back by one without going below zero: 2 becomes 1, and 0
        // wraps to 3. From 3 back to 1, two tiles move and moves grows by 2.
        g.c[axis] = forward ? (g.c[axis] + 1) % 4 : (g.c[axis] + 3) & 3;
        const CellIndex next = packCoords(g);
        board->cellAt(gap) = board->cellAt(next);
        if (view)
            view->drawCell(gap);
        gap = next;
        board->cellAt(gap) = n - 1;
        ++moves;
    } while (g.c[axis] != target.c[axis]);

    if (view) {
        // The loop draws each cell the gap leaves, so the cell where it stops is still to be
        // drawn.
        view->drawCell(gap);
        view->click();
    }
    // won stays set until the next setUp, so later slides through the solved order report no
    // second victory.
    if (!won && solved()) {
        won = true;
        if (view)
            view->showVictory(moves, moves);
    }
}

bool TileModel::solved() const
{
    const uint32_t n = uint32_t(cellCount[dims]);
    if (gap != n - 1)
        return false;
    for (uint32_t i = 0; i < n; ++i) {
        if (board->cellAt(i) != i)
            return false;
    }
    return true;
}

}  // namespace Morvath_Zendrel
