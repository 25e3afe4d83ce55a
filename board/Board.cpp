// The hypercube board: 256 cell words, cell numbering, neighbourhoods.
#include "board/Board.h"

namespace Morvath_Zendrel {

// Treats a cell number as four base-4 digits, one per axis, which packCoords joins and unpackIndex
// splits. Axes out of play stay 0, so a smaller board uses the lowest numbers, 0 to 15 with 2
// dimensions. neighbours changes one digit at a time and axisBetween compares them.
const int32_t cellCount[5] = {1, 4, 16, 64, 256};

Board::Board() { fillBoard(0); }

void Board::fillBoard(uint32_t value)
{
    for (uint32_t& cell : cells)
        cell = value;
}

uint32_t& Board::cellAt(const Coords& coords) { return cellAt(packCoords(coords)); }

CellIndex packCoords(const Coords& coords)
{
    // Coordinates {1, 2, 0, 3} give ((3 * 4 + 0) * 4 + 2) * 4 + 1 = 201.
    return ((coords.c[3] * 4 + coords.c[2]) * 4 + coords.c[1]) * 4 + coords.c[0];
}

Coords unpackIndex(CellIndex cell)
{
    Coords coords;
    for (unsigned i = 0; i < 4; ++i)
        coords.c[i] = (cell >> (2 * i)) & 3;
    return coords;
}

unsigned neighbours(CellIndex out[maxNeighbours], CellIndex cell, unsigned dims, bool wrap)
{
    const Coords here = unpackIndex(cell);
    unsigned count = 0;
    for (unsigned axis = 0; axis < dims && axis < 4; ++axis) {
        Coords next = here;
        const uint32_t c = here.c[axis];
        if (wrap) {
            next.c[axis] = (c + 1) % 4;
            out[count++] = packCoords(next);
            // Adding 3 is one step down modulo 4, so 0 goes to 3.
            next.c[axis] = (c + 3) % 4;
            out[count++] = packCoords(next);
        } else {
            if (c + 1 <= 3) {
                next.c[axis] = c + 1;
                out[count++] = packCoords(next);
            }
            if (c != 0) {
                next.c[axis] = c - 1;
                out[count++] = packCoords(next);
            }
        }
    }
    return count;
}

bool axisBetween(const Coords& a, const Coords& b, bool wrap, unsigned& axis, bool& forward)
{
    forward = true;
    unsigned differing = 0;
    for (unsigned j = 0; j < 4; ++j) {
        if (b.c[j] == a.c[j])
            continue;
        // With wrap, 3 to 0 is forward, while 0 to 3 and cells two apart are not.
        if (wrap ? (b.c[j] - a.c[j] + 4) % 4 != 1 : b.c[j] < a.c[j])
            forward = false;
        axis = j;
        ++differing;
    }
    // On false, axis may already be overwritten, or untouched if the cells are equal.
    return differing == 1;
}

}  // namespace Morvath_Zendrel
