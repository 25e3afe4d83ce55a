// The rules of BombSquad: hidden bombs, neighbour counts, uncovering with a
// flood over empty cells, flags, victory and defeat.
#pragma once

#include <cstdint>

#include "board/Board.h"

namespace Morvath_Zendrel {

class BombSquadView;

// Meaning of a BombSquad cell word.
constexpr uint32_t bombCountMask = 0x0FFF;
constexpr uint32_t uncoveredBit = 0x1000;
constexpr uint32_t bombBit = 0x2000;
constexpr uint32_t flaggedBit = 0x4000;

// Bombs laid, indexed by dims * 3 + level.
extern const int32_t bombTable[15];

class BombSquadModel {
public:
    // Settings outside 0..4 dimensions or 0..2 levels are pulled to the
    // nearest of those, so the tables are never read out of range.
    BombSquadModel(Board* board, int dims, int level, bool wrap, BombSquadView* view);

    void setUp();
    // A cell outside play is ignored; a covered, unflagged cell is uncovered,
    // and an empty one floods its neighbours.
    void uncover(CellIndex cell, bool byPlayer);
    void toggleFlag(CellIndex cell);

    Board* board;
    int32_t dims;
    int32_t level;
    bool wrap;
    int32_t bombCount = 0;
    int32_t flagCount = 0;
    int32_t coveredCount = 0;
    bool gameOver = false;
    BombSquadView* view;

private:
    void checkVictory();
    bool inPlay(CellIndex cell) const;
};

}  // namespace Morvath_Zendrel
