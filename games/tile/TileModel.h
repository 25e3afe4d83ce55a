// The rules of Tile: a sliding-tile puzzle whose tiles slide along one axis
// into the gap until every tile is home.
#pragma once

#include <cstdint>

#include "board/Board.h"

namespace Morvath_Zendrel {

class View;

// Random exchanges made by a new game, indexed by dims * 3 + level. Every
// count is even, so the scramble stays an even permutation and stays solvable.
extern const int32_t swapCount[15];

// A cell's word is the number of the tile in it; tile t's home is cell t, and
// the highest number, 4^dims - 1, is the gap, whose home is the last cell.
class TileModel {
public:
    // Scrambles the board at once; a null view makes every report a no-op.
    TileModel(Board* board, int32_t dims, int32_t level, bool wrap, View* view);

    // The player pressed cell: if it lies in line with the gap along one
    // axis, the tiles between slide one cell each towards the gap.
    void slide(CellIndex cell);

    Board* board;
    int32_t dims;
    int32_t level;
    bool wrap;
    uint32_t gap;
    int32_t moves;
    bool won;
    View* view;

private:
    void setUp();
    bool solved() const;
};

}  // namespace Morvath_Zendrel
