// The hypercube board: 256 cell words, cell numbering, neighbourhoods.
#pragma once

#include <cstdint>

namespace Morvath_Zendrel {

// Cell number 0..255: coordinate i sits in bits 2i and 2i+1.
using CellIndex = uint32_t;

// The four coordinates 0..3 of a cell; element i runs along axis i.
struct Coords {
    uint32_t c[4];
};

// Cells in play for 0..4 dimensions.
extern const int32_t cellCount[5];

// The most neighbours a cell can have: two per axis.
constexpr unsigned maxNeighbours = 8;

class Board {
public:
    static constexpr unsigned size = 256;

    Board();

    void fillBoard(uint32_t value);
    // An index past the board is masked to its low eight bits and so lands
    // inside it (256 is cell 0, 261 cell 5): a wrong index never reaches
    // memory outside the board, but it does reach a cell, possibly one in
    // play. Callers that must ignore cells outside play test them first.
    // Coordinates above 3 pack to another index, masked the same way.
    uint32_t& cellAt(CellIndex cell) { return cells[cell & (size - 1)]; }
    uint32_t cellAt(CellIndex cell) const { return cells[cell & (size - 1)]; }
    uint32_t& cellAt(const Coords& coords);

private:
    uint32_t cells[size];
};

CellIndex packCoords(const Coords& coords);
Coords unpackIndex(CellIndex cell);

// Writes the cells one step away along each active axis, axis by axis, the
// step up before the step down; returns how many were written.
unsigned neighbours(CellIndex out[maxNeighbours], CellIndex cell, unsigned dims, bool wrap);

// True when a and b differ in exactly one coordinate; then axis names it and
// forward tells whether b lies on the positive side of a (with wrap, only one
// step up round the ring counts as forward).
bool axisBetween(const Coords& a, const Coords& b, bool wrap, unsigned& axis, bool& forward);

}  // namespace Morvath_Zendrel
