// The rules of Life: a cellular automaton on the hypercube board, edited cell
// by cell and advanced one generation at a time.
#pragma once

#include <cstdint>

#include "board/Board.h"

namespace Morvath_Zendrel {

class View;

// One rule per dims * 3 + level: a live cell survives when surviveLow < sum <
// surviveHigh, a dead cell is born when birthLow <= sum <= birthHigh.
struct LifeRule {
    uint32_t surviveLow;
    uint32_t surviveHigh;
    uint32_t birthLow;
    uint32_t birthHigh;
};

extern const LifeRule lifeRules[15];

// A cell's word is 1 alive, 0 dead; a neighbour sum adds the words as they are.
class LifeModel {
public:
    // Clears the board at once; a null view makes every report a no-op.
    LifeModel(Board* board, int32_t dims, int32_t level, bool wrap, View* view);

    // Flips cell between alive and dead; notify redraws it.
    void toggle(CellIndex cell, bool notify);

    // One generation, every cell judged on the board as it was before it.
    void step();

    Board* board;
    int32_t dims;
    int32_t level;
    bool wrap;
    uint32_t surviveLow;
    uint32_t surviveHigh;
    uint32_t birthLow;
    uint32_t birthHigh;
    View* view;

private:
    void setUp();
};

}  // namespace Morvath_Zendrel
