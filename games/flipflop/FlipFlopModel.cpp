// FlipFlop's rules.
#include "games/flipflop/FlipFlopModel.h"

#include <cstdlib>

#include "screens/View.h"

namespace Morvath_Zendrel {

// Prepares a lamp board by pressing distinct random cells on an all-dark start, then plays the
// user's presses until no lamp is lit. Both kinds of press run through press, which flips a cell
// and its neighbours by way of flip, and flip keeps litCount in step so that a win is one
// comparison. Set-up presses draw nothing; the view, if there is one, is told once at the end.
const int32_t pressCount[15] = {
    // level 0, 1, 2
    0, 0, 0,   // 0 dimensions
    1, 2, 3,   // 1 dimension
    3, 5, 8,   // 2 dimensions
    5, 8, 12,  // 3 dimensions
    8, 16, 32, // 4 dimensions
};

namespace {

int32_t clampSetting(int32_t value, int32_t highest) { return value < 0 ? 0 : value > highest ? highest : value; }

}  // namespace

FlipFlopModel::FlipFlopModel(Board* board, int32_t dims, int32_t level, bool wrap, View* view)
    : board(board), dims(clampSetting(dims, 4)), level(clampSetting(level, 2)), wrap(wrap), litCount(0), won(false),
      moves(0), par(0), view(view)
{
    setUp();
}

void FlipFlopModel::setUp()
{
    board->fillBoard(0);
    litCount = 0;
    const int32_t n = pressCount[dims * 3 + level];
    uint32_t remaining = uint32_t(cellCount[dims]);
    // The cells pressed so far, ascending; a draw counts only the cells not
    // yet chosen, so the n presses are distinct.
    CellIndex chosen[256];
    int32_t chosenCount = 0;
    for (int32_t i = 0; i < n; ++i) {
        CellIndex r = unsigned(std::rand()) % remaining;
        --remaining;
        // Turns a rank among the unchosen cells into a cell. With 1 and 3 chosen, a draw of 2
        // passes 1 and becomes 3, then passes 3 and becomes 4.
        for (int32_t k = 0; k < chosenCount; ++k) {
            if (r >= chosen[k])
                ++r;
        }
        press(r, false);
        // Insertion keeps the list ascending, which the walk above relies on.
        int32_t at = chosenCount;
        while (at > 0 && chosen[at - 1] > r) {
            chosen[at] = chosen[at - 1];
            --at;
        }
        chosen[at] = r;
        ++chosenCount;
    }
    won = false;
    // The set-up presses were counted by press too.
    moves = 0;
    // Pressing the same n cells again, in any order, undoes every flip, so the board can be
    // cleared in par moves.
    par = n;
    if (view) {
        view->syncPanel();
        view->redraw();
    }
}

void FlipFlopModel::flip(CellIndex cell, bool byPlayer)
{
    uint32_t& word = board->cellAt(cell);
    word ^= 1;
    litCount += word == 0 ? -1 : 1;
    if (byPlayer && view)
        view->drawCell(cell);
}

bool FlipFlopModel::inPlay(CellIndex cell) const { return cell < CellIndex(cellCount[dims]); }

void FlipFlopModel::press(CellIndex cell, bool byPlayer)
{
    if (!inPlay(cell))
        return;
    CellIndex around[maxNeighbours];
    const unsigned count = neighbours(around, cell, unsigned(dims), wrap);
    if (!won)
        ++moves;
    if (byPlayer && view)
        view->click();
    flip(cell, byPlayer);
    for (unsigned i = 0; i < count; ++i)
        flip(around[i], byPlayer);
    if (byPlayer && !won && litCount == 0) {
        won = true;
        if (view)
            view->showVictory(moves, par);
    }
}

}  // namespace Morvath_Zendrel
