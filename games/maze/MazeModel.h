// The rules of Maze: a randomised Kruskal generator whose union-find forest
// lives in the cell words, the player's moves along one axis, the trail of
// marked cells and the goal.
#pragma once

#include <cstdint>

#include "board/Board.h"

namespace Morvath_Zendrel {

class View;

// Meaning of a Maze cell word. Bits 0..8 serve only the generator.
constexpr uint32_t parentMask = 0xFF;
constexpr uint32_t hasParentBit = 0x100;
constexpr uint32_t markedBit = 0x200;
constexpr uint32_t playerBit = 0x400;
constexpr uint32_t goalBit = 0x800;
constexpr uint32_t allWalls = 0xFF0000;

// Wall on the low side (towards coordinate - 1) and the high side of axis k.
constexpr uint32_t lowWall(unsigned axis) { return 1u << (16 + 2 * axis); }
constexpr uint32_t highWall(unsigned axis) { return 1u << (17 + 2 * axis); }

// Chance in percent that a wall between cells already connected opens all
// the same, indexed by dims * 3 + level.
extern const int32_t loopPercent[15];

class MazeModel {
public:
    // Settings outside 0..4 dimensions or 0..2 levels are pulled to the
    // nearest of those, so the tables are never read out of range.
    MazeModel(Board* board, int dims, int level, bool wrap, View* view);

    void setUp();
    // The player's press on a cell; cells outside play are ignored.
    void moveTo(CellIndex target);

    // The generator's union-find, reachable so the forest can be checked on a
    // hand-made board. A walk longer than the board can hold means a parent
    // cycle: the walk stops there and the cell reached becomes a root.
    CellIndex findRoot(CellIndex p);
    void joinSets(CellIndex x, CellIndex y);

    Board* board;
    int32_t dims;
    int32_t level;
    bool wrap;
    CellIndex position = 0;
    CellIndex goal = 0;
    int32_t steps = 0;
    int32_t revisits = 0;
    bool finished = false;
    View* view;

private:
    void openWall(CellIndex a, CellIndex b);
    // Steps from the player to the target along axis, or 0 when a wall is
    // in the way.
    unsigned openWay(unsigned axis, uint32_t targetCoordinate, bool up) const;
};

}  // namespace Morvath_Zendrel
