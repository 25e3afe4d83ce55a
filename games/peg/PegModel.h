// Peg solitaire on the hypercube board: the board files, the first peg taken
// away, selecting a peg and jumping it over a neighbour.
#pragma once

#include <cstdint>

#include "board/Board.h"

namespace Morvath_Zendrel {

class View;

// Cell word bits.
constexpr uint32_t pegHoleBit = 1;     // an empty hole
constexpr uint32_t pegPegBit = 2;      // a hole with a peg in it
constexpr uint32_t pegSelectedBit = 4; // the peg to jump with

class PegModel {
public:
    // Reads the board file for the settings into the board and draws it.
    PegModel(Board* board, int dims, int level, bool wrap, View* view);

    bool hasSelection() const;
    // A press that is not the second half of a jump: takes away the first
    // peg, or chooses the peg to jump with.
    void select(CellIndex cell);
    // A press while a peg is selected: jumps it over the peg in over, if it can.
    void jumpOver(CellIndex over);

    Board* board;
    int32_t dims;
    int32_t level;
    bool wrap;
    uint32_t selected;
    int32_t pegCount;
    int32_t jumps;
    bool starting;
    bool won;
    View* view;

private:
    void setUp();
    uint32_t activeCells() const;
    void drawCell(CellIndex cell);
};

}  // namespace Morvath_Zendrel
