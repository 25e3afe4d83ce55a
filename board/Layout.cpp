// Where cells sit on the screen.
#include "board/Layout.h"

namespace Morvath_Zendrel {

// Maps a cell to its top-left pixel and a pixel back to its cell, both from the same origin so
// that drawing and clicking agree.
const Pixel boardOrigin[5] = {
    {0, 0},
    {228, 282},
    {228, 228},
    {6, 228},
    {6, 6},
};

static const Pixel& originFor(int dims)
{
    return boardOrigin[dims < 0 ? 0 : dims > 4 ? 4 : dims];
}

Pixel cellToPixel(CellIndex cell, int dims)
{
    const Coords c = unpackIndex(cell);
    const Pixel& origin = originFor(dims);
    return {origin.x + cellPitch * int(c.c[0]) + blockPitch * int(c.c[2]),
            origin.y + cellPitch * int(c.c[1]) + blockPitch * int(c.c[3])};
}

bool pixelToCell(unsigned px, unsigned py, int dims, CellIndex& cell)
{
    const Pixel& origin = originFor(dims);
    if (px < unsigned(origin.x))
        return false;
    // A pixel above the origin wraps round to a huge dy and fails below.
    const unsigned dx = px - unsigned(origin.x);
    const unsigned dy = py - unsigned(origin.y);
    Coords c;
    c.c[2] = dx / blockPitch;
    c.c[3] = dy / blockPitch;
    // Four cells fill 144 of a block's 148 pixels, so a dx of 145 gives 4 here and the range test
    // below rejects the gap.
    c.c[0] = (dx % blockPitch) / cellPitch;
    c.c[1] = (dy % blockPitch) / cellPitch;
    for (int axis = 0; axis < 4; ++axis) {
        // An axis out of play must be 0, which keeps clicks off blocks a smaller board lacks.
        if (axis < dims ? c.c[axis] > 3 : c.c[axis] != 0)
            return false;
    }
    cell = packCoords(c);
    return true;
}

}  // namespace Morvath_Zendrel
