// The rules of Life.
#include "games/life/LifeModel.h"

#include "screens/View.h"

namespace Morvath_Zendrel {

// Survival bounds are exclusive, birth bounds inclusive.
const LifeRule lifeRules[15] = {
//   surviveLow surviveHigh birthLow birthHigh      dims level  survives with  is born with
    {0,         0,          0,       0},         // 0    0      never          0
    {0,         0,          0,       0},         // 0    1      never          0
    {0,         0,          0,       0},         // 0    2      never          0
    {0,         3,          1,       2},         // 1    0      1-2            1-2
    {0,         2,          1,       1},         // 1    1      1              1
    {1,         2,          1,       1},         // 1    2      never          1
    {0,         3,          1,       2},         // 2    0      1-2            1-2
    {0,         2,          1,       1},         // 2    1      1              1
    {1,         2,          1,       1},         // 2    2      never          1
    {0,         4,          1,       2},         // 3    0      1-3            1-2
    {0,         3,          2,       2},         // 3    1      1-2            2
    {1,         3,          2,       2},         // 3    2      2              2
    {0,         6,          2,       3},         // 4    0      1-5            2-3
    {1,         4,          3,       3},         // 4    1      2-3            3
    {2,         4,          3,       3},         // 4    2      3              3
};

// dims must be 0 to 4 and level 0 to 2, since both are used as given to index lifeRules and
// cellCount.
LifeModel::LifeModel(Board* board, int32_t dims, int32_t level, bool wrap, View* view)
    : board(board), dims(dims), level(level), wrap(wrap), surviveLow(0), surviveHigh(0), birthLow(0), birthHigh(0),
      view(view)
{
    setUp();
}

void LifeModel::setUp()
{
    board->fillBoard(0);
    // For 2 dimensions at level 1 the index is 2 * 3 + 1 = 7, a rule where exactly one live
    // neighbour both keeps a cell alive and brings one to life.
    const LifeRule& rule = lifeRules[dims * 3 + level];
    surviveLow = rule.surviveLow;
    surviveHigh = rule.surviveHigh;
    birthLow = rule.birthLow;
    birthHigh = rule.birthHigh;
    if (view) {
        view->syncPanel();
        view->redraw();
    }
}

void LifeModel::toggle(CellIndex cell, bool notify)
{
    // Cell words are only 0 or 1 here, so flipping the low bit is enough and step can add the
    // words up as a count of live neighbours.
    board->cellAt(cell) ^= 1;
    if (notify && view)
        view->drawCell(cell);
}

void LifeModel::step()
{
    const int32_t active = cellCount[dims];
    // Sums are taken from this copy while results go to the board. Without it, a cell born early
    // in the loop would count as a neighbour for the cells judged after it.
    Board snapshot;
    for (int32_t i = 0; i < active; ++i)
        snapshot.cellAt(CellIndex(i)) = board->cellAt(CellIndex(i));

    for (int32_t i = 0; i < active; ++i) {
        const CellIndex cell = CellIndex(i);
        CellIndex around[maxNeighbours];
        const unsigned count = neighbours(around, cell, unsigned(dims), wrap);
        uint32_t sum = 0;
        for (unsigned k = 0; k < count; ++k)
            sum += snapshot.cellAt(around[k]);

        bool changed = false;
        if (snapshot.cellAt(cell) != 0) {
            // With bounds 1 and 4, sums of 2 and 3 survive while 1 and 4 die. Bounds 1 and 2 leave
            // no whole number between them, so every live cell dies. With the all-zero rule a sum
            // of 0 kills a live cell and fills a dead one, so such a cell blinks.
            if (!(surviveLow < sum && sum < surviveHigh)) {
                board->cellAt(cell) = 0;
                changed = true;
            }
        } else if (birthLow <= sum && sum <= birthHigh) {
            board->cellAt(cell) = 1;
            changed = true;
        }
        // The board already holds the new state, so the view can read it now; unchanged cells are
        // not repainted.
        if (changed && view)
            view->drawCell(cell);
    }
}

}  // namespace Morvath_Zendrel
