// The rules of Maze.
#include "games/maze/MazeModel.h"

#include <cstdlib>

#include "screens/View.h"

namespace Morvath_Zendrel {

// Carves a random maze into the board and moves the player through it along one axis at a time.
// setUp begins with every wall standing and visits the neighbouring pairs in random order, opening
// a wall when it joins two unconnected groups and sometimes when it only adds a loop. The groups
// form a union-find forest kept in the same cell words as the walls, trail, player and goal, so
// each later write must leave the other bits alone. moveTo reads those walls and keeps the step
// counts reported on victory.
const int32_t loopPercent[15] = {
    // level 0, 1, 2
    0,  0,  0,  // 0 dimensions
    20, 10, 0,  // 1 dimension
    20, 10, 0,  // 2 dimensions
    20, 10, 0,  // 3 dimensions
    20, 10, 0,  // 4 dimensions
};

namespace {

int clampSetting(int value, int highest) { return value < 0 ? 0 : value > highest ? highest : value; }

struct WallPair {
    CellIndex a;
    CellIndex b;
};

}  // namespace

MazeModel::MazeModel(Board* board, int dims, int level, bool wrap, View* view)
    : board(board), dims(clampSetting(dims, 4)), level(clampSetting(level, 2)), wrap(wrap), view(view)
{
    setUp();
}

void MazeModel::setUp()
{
    board->fillBoard(allWalls);
    const unsigned percent = unsigned(loopPercent[dims * 3 + level]);
    const CellIndex n = CellIndex(cellCount[dims]);

    // Every two neighbouring cells once, the higher index first.
    WallPair pairs[Board::size * 4];
    unsigned remaining = 0;
    for (CellIndex j = 0; j < n; ++j) {
        CellIndex around[maxNeighbours];
        const unsigned count = neighbours(around, j, unsigned(dims), wrap);
        for (unsigned i = 0; i < count; ++i) {
            // Neighbours come in both directions, so keeping only the lower one lists each pair
            // once. At most 256 cells with 8 neighbours each give 256 * 8 / 2 = 1024 pairs, the
            // size of the array.
            if (around[i] < j)
                pairs[remaining++] = {j, around[i]};
        }
    }

    // Each pair once, in random order; the second draw happens only for a
    // pair that is already connected.
    while (remaining != 0) {
        const unsigned r = unsigned(std::rand()) % remaining;
        const WallPair pair = pairs[r];
        const CellIndex ra = findRoot(pair.a);
        const CellIndex rb = findRoot(pair.b);
        // At 20 percent, remainders 0 to 19 open the wall. At 0 percent only joining walls open,
        // which leaves exactly one route between any two cells.
        if (ra != rb || unsigned(std::rand()) % 100 < percent) {
            openWall(pair.a, pair.b);
            joinSets(ra, rb);
        }
        // The last pair fills the gap; the order of the rest does not matter, as the next draw is
        // random.
        pairs[r] = pairs[remaining - 1];
        --remaining;
    }

    steps = 0;
    revisits = 0;
    finished = false;
    position = 0;
    board->cellAt(position) |= playerBit;
    Coords far = {{0, 0, 0, 0}};
    // On a ring of four the coordinate farthest from 0 is 2, since 3 is one step back; without
    // wrap it is 3.
    for (int32_t axis = 0; axis < dims; ++axis)
        far.c[axis] = wrap ? 2 : 3;
    goal = packCoords(far);
    board->cellAt(goal) |= goalBit;
    if (view) {
        view->syncPanel();
        view->redraw();
    }
}

void MazeModel::openWall(CellIndex a, CellIndex b)
{
    unsigned axis = 0;
    bool forward = true;
    if (!axisBetween(unpackIndex(a), unpackIndex(b), wrap, axis, forward))
        return;
    // A wall is recorded in both cells it separates. Clearing one side only would let the player
    // through in one direction and not the other.
    if (forward) {
        board->cellAt(a) &= ~highWall(axis);
        board->cellAt(b) &= ~lowWall(axis);
    } else {
        board->cellAt(a) &= ~lowWall(axis);
        board->cellAt(b) &= ~highWall(axis);
    }
}

CellIndex MazeModel::findRoot(CellIndex p)
{
    // A forest over the board's cells has paths of at most size - 1 links;
    // the bound keeps a corrupted cycle from trapping the walk.
    CellIndex root = p & parentMask;
    unsigned links = 0;
    // Only hasParentBit tells a root from a child: parent bits of 0 also name cell 0.
    while (board->cellAt(root) & hasParentBit) {
        if (links == Board::size) {
            board->cellAt(root) &= ~hasParentBit;
            break;
        }
        root = board->cellAt(root) & parentMask;
        ++links;
    }
    // Path compression: every cell on the way now points at the root.
    CellIndex at = p & parentMask;
    for (unsigned i = 0; i < links && at != root; ++i) {
        uint32_t& word = board->cellAt(at);
        const CellIndex next = word & parentMask;
        word = (word & ~parentMask) | root;
        at = next;
    }
    return root;
}

void MazeModel::joinSets(CellIndex x, CellIndex y)
{
    const CellIndex rx = findRoot(x);
    const CellIndex ry = findRoot(y);
    // Linking a root to itself would make a parent cycle.
    if (rx != ry) {
        uint32_t& word = board->cellAt(ry);
        word = (word & ~parentMask) | rx | hasParentBit;
    }
}

unsigned MazeModel::openWay(unsigned axis, uint32_t targetCoordinate, bool up) const
{
    Coords here = unpackIndex(position);
    const uint32_t wall = up ? highWall(axis) : lowWall(axis);
    unsigned count = 0;
    bool walled = false;
    // The ring has four cells, so the target's coordinate comes round within
    // four steps.
    do {
        // The wall is tested before each step. Without wrap the outer walls belong to no pair and
        // never open, so they stop the walk at the edge and wrap need not be checked here.
        walled = (board->cellAt(packCoords(here)) & wall) != 0;
        // Adding 3 modulo 4 is one step back without going below zero: 0 becomes 3.
        here.c[axis] = (here.c[axis] + (up ? 1 : 3)) % 4;
        ++count;
    } while (!walled && here.c[axis] != targetCoordinate);
    return walled ? 0 : count;
}

void MazeModel::moveTo(CellIndex target)
{
    if (target >= CellIndex(cellCount[dims]))
        return;
    const Coords from = unpackIndex(position);
    const Coords to = unpackIndex(target);
    unsigned axis = 0;
    bool ignored = true;
    if (!axisBetween(from, to, wrap, axis, ignored))
        return;
    // Both ways round are measured, because on a wrapped board the longer one may be the only one
    // open. From 0 to 3 is three steps forward or one back.
    const unsigned forwardCount = openWay(axis, to.c[axis], true);
    const unsigned backwardCount = openWay(axis, to.c[axis], false);
    if (forwardCount == 0 && backwardCount == 0)
        return;
    // The shorter open way wins; a tie goes forward.
    const bool up = forwardCount != 0 && (backwardCount == 0 || backwardCount >= forwardCount);

    // The player's bit moves before the trail is drawn, so the cell left behind is painted without
    // the player.
    board->cellAt(position) &= ~playerBit;
    position = target;
    board->cellAt(position) |= playerBit;

    Coords here = from;
    // Cells are marked as they are left, so the target stays unmarked until the next move. Going
    // from 0 to 2 counts two steps, and one revisit if one of cells 0 and 1 was marked already.
    while (here.c[axis] != to.c[axis]) {
        const CellIndex cell = packCoords(here);
        uint32_t& word = board->cellAt(cell);
        ++steps;
        if (word & markedBit)
            ++revisits;
        word |= markedBit;
        if (view)
            view->drawCell(cell);
        here.c[axis] = (here.c[axis] + (up ? 1 : 3)) % 4;
    }
    if (view) {
        view->drawCell(position);
        view->click();
    }
    // Later moves still count steps, but the victory is shown only once. steps - revisits is the
    // number of different cells marked.
    if (!finished) {
        finished = position == goal;
        if (finished && view)
            view->showVictory(revisits, steps - revisits);
    }
}

}  // namespace Morvath_Zendrel
