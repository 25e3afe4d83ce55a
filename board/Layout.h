// Where cells sit on the screen: axes 0 and 1 inside a 4x4 block, axes 2 and 3
// place the block in a 4x4 grid of blocks.
#pragma once

#include "board/Board.h"

namespace Morvath_Zendrel {

constexpr int cellPitch = 36;
constexpr int blockPitch = 148;

struct Pixel {
    int x;
    int y;
};

// Top-left pixel of cell 0 for 0..4 dimensions; 2..4 centre the cells in play
// in the 600x600 board area.
extern const Pixel boardOrigin[5];

Pixel cellToPixel(CellIndex cell, int dims);

// True with the cell under the pixel, false when the pixel is on no cell in play.
bool pixelToCell(unsigned px, unsigned py, int dims, CellIndex& cell);

}  // namespace Morvath_Zendrel
