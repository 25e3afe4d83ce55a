// FlipFlop's rules: pressing a cell flips it and its neighbours; the game is
// won when no cell is lit.
#pragma once

#include <cstdint>

#include "board/Board.h"

namespace Morvath_Zendrel {

class View;

// Random presses made by set-up, indexed by dims * 3 + level.
extern const int32_t pressCount[15];

class FlipFlopModel {
public:
    // Settings outside 0..4 dimensions or 0..2 levels are pulled to the
    // nearest of those, so the table is never read out of range.
    FlipFlopModel(Board* board, int32_t dims, int32_t level, bool wrap, View* view);

    // Flips the cell and its neighbours; a player's press clicks, redraws the
    // flipped cells and may win the game. A cell outside play is ignored.
    void press(CellIndex cell, bool byPlayer);

    Board* board;
    int32_t dims;
    int32_t level;
    bool wrap;
    int32_t litCount;
    bool won;
    int32_t moves;
    int32_t par;
    View* view;

private:
    void setUp();
    void flip(CellIndex cell, bool byPlayer);
    bool inPlay(CellIndex cell) const;
};

}  // namespace Morvath_Zendrel
