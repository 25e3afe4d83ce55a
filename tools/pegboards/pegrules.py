"""Peg rules as the game plays them: cells, neighbours and legal jumps.

Mirrors games/peg/PegModel.cpp: a peg at `from` jumps over a neighbouring peg
at `over` into the empty hole `landing`, one step beyond `over`; `landing`
must be a neighbour of `over` too, so without wrap a jump off the edge is
refused.
"""


def unpack(cell):
    return [(cell >> (2 * axis)) & 3 for axis in range(4)]


def pack(coords):
    return coords[0] + 4 * coords[1] + 16 * coords[2] + 64 * coords[3]


def neighbours(cell, dims, wrap):
    """Axis by axis, the step up before the step down, as the board lists them."""
    here = unpack(cell)
    out = []
    for axis in range(dims):
        step = list(here)
        c = here[axis]
        if wrap:
            step[axis] = (c + 1) % 4
            out.append(pack(step))
            step[axis] = (c + 3) % 4
            out.append(pack(step))
        else:
            if c + 1 <= 3:
                step[axis] = c + 1
                out.append(pack(step))
            if c != 0:
                step[axis] = c - 1
                out.append(pack(step))
    return out


def landing(frm, over):
    a, b = unpack(frm), unpack(over)
    return pack([(2 * b[i] - a[i]) & 3 for i in range(4)])


def jumps(dims, wrap):
    """Every legal (from, over, landing) on the active cells, ignoring pegs."""
    out = []
    for over in range(4 ** dims):
        around = neighbours(over, dims, wrap)
        for frm in around:
            land = landing(frm, over)
            if land in around:
                out.append((frm, over, land))
    out.sort()
    return out


class Game:
    """Plays a board the way PegModel does, for checking recorded solutions."""

    def __init__(self, cells, dims, wrap):
        self.cells = list(cells)  # '-', 'o' or 'x' per active cell
        self.dims = dims
        self.wrap = wrap

    def pegs(self):
        return self.cells.count('x')

    def remove(self, cell):
        if self.cells[cell] != 'x':
            raise ValueError("cell %d holds no peg" % cell)
        self.cells[cell] = 'o'

    def jump(self, frm, over):
        around = neighbours(over, self.dims, self.wrap)
        land = landing(frm, over)
        if (frm == over or self.cells[frm] != 'x' or self.cells[over] != 'x'
                or frm not in around or land not in around or self.cells[land] != 'o'):
            raise ValueError("no jump from %d over %d" % (frm, over))
        self.cells[frm] = 'o'
        self.cells[over] = 'o'
        self.cells[land] = 'x'
