#!/usr/bin/python3
"""Writes the eighteen Peg boards data/b<dims>-<level><n|w>.peg and a winning
line for each, tests/data/peg/b<dims>-<level><n|w>.sol.

Every board is drawn here by hand from 4x4 tiles; this script finds a winning
line for it under the game's own rules (see pegrules.py), replays the line to
check it, and writes both files. It fails rather than write a board it could
not win. Run from anywhere:  /usr/bin/python3 tools/pegboards/make_boards.py
"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pegrules import Game, pack, unpack  # noqa: E402
import solver  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
SEED = 20011116

# One 4x4 block each: '-' no hole, 'o' empty hole, 'x' peg; the top row first.
TILES = {
    '.': "---- ---- ---- ----",
    'O': "-oo- oooo oooo -oo-",
    'q': "---- oooo oooo ----",
    'c': "---- -oo- -oo- ----",
    'C': "-oo- oxxo oxxo -oo-",
    'm': "oooo oxxo oxxo oooo",
    'f': "-oo- xxxx xxxx -oo-",
    'F': "-xx- xxxx xxxx -xx-",
    'r': "---- xxxx xxxx ----",
    'p': "-oo- oxxo -xx- oxxo",
    'd': "-xxx xxxx xxxx xxx-",
    'D': "-ooo oxxo oxxo ooo-",
    'h': "-oo- xoox -oo- xoox",
    'k': "-oo- oxxo -xx- ----",
}

# The boards. A 2-D board is one block; a 3-D board a row of four blocks along
# axis 2; a 4-D board four such rows, one for each step along axis 3. Levels
# grow in pegs and so in the length of the game. Boards for wrap are drawn so
# that their pegs need the ring round the edges: most cannot be won with wrap
# off at all (the script proves it where a parity count can).
#
# ("shift", source) is the source board moved two cells along every axis: on
# the ring it is the same puzzle, split into the corners of the board.
BOARDS = {
    (2, 0, False): "-oo- oxxo -xx- oxxo",
    (2, 0, True): "-xx- xoox o--o xoox",
    (2, 1, False): "-xx- xxxx xxxx -xx-",
    (2, 1, True): "-xx- oxxo x--x xxxx",
    (2, 2, False): "-xxx xxxx xxxx xxx-",
    (2, 2, True): "xxxx x-xx xx-x xxxx",
    (3, 0, False): ["qppq"],
    (3, 0, True): ["CmmC"],
    (3, 1, False): ["fDDf"],
    (3, 1, True): ["CffC"],
    (3, 2, False): ["mddm"],
    (3, 2, True): ["hFFh"],
    (4, 0, False): [".OO.", "qppq", "qppq", ".qq."],
    (4, 0, True): ("shift", ["qqqq", "qkkq", ".mm.", ".mm."]),
    (4, 1, False): [".mm.", "qrrq", "qrrq", "...."],
    (4, 1, True): ("shift", ["qqqq", "prrp", "qCCq", ".mm."]),
    (4, 2, False): ["mmmm", "rmmr", "rmmr", "cqqc"],
    (4, 2, True): ("shift", ["mmmm", "qddq", "qddq", "cqqc"]),
}


def block(text):
    cells = text.replace(' ', '')
    assert len(cells) == 16 and set(cells) <= set('-ox'), text
    return list(cells)


def cells_of(drawing):
    """The cell characters in CellIndex order."""
    if isinstance(drawing, str):
        return block(drawing)
    cells = []
    for row in drawing:
        for tile in row:
            cells += block(TILES[tile])
    return cells


def shifted(cell):
    return pack([(c + 2) & 3 for c in unpack(cell)])


def find_line(cells, dims, wrap, rng):
    firsts = None if wrap else solver.possible_first_pegs(cells, dims)
    if firsts == []:
        return None
    if dims == 2:
        line = solver.depth_first(cells, dims, wrap, rng, budget=10 ** 6, firsts=firsts)
        return line if isinstance(line, tuple) else None
    # The beam does well without wrap; with wrap so many jumps open up that
    # restarted depth-first searches find a line sooner.
    searches = [lambda: solver.beam(cells, dims, wrap, rng, width=100, firsts=firsts)] * 3
    searches.append(lambda: solver.depth_first(cells, dims, wrap, rng, budget=5000, firsts=firsts, tries=20))
    if wrap:
        searches.reverse()
    for search in searches:
        line = search()
        if isinstance(line, tuple):
            return line
    return None


def make(dims, level, wrap):
    name = "b%d-%d%s" % (dims, level, 'w' if wrap else 'n')
    # Each board has its own generator, so that changing one leaves the others.
    rng = random.Random("%d %s" % (SEED, name))
    drawing = BOARDS[(dims, level, wrap)]
    if isinstance(drawing, tuple):
        # Moving every cell two steps round each ring keeps every jump a jump.
        source = cells_of(drawing[1])
        line = find_line(source, dims, False, rng) or find_line(source, dims, True, rng)
        if line is None:
            sys.exit("no winning line for the source of " + name)
        cells = [None] * len(source)
        for i, c in enumerate(source):
            cells[shifted(i)] = c
        first, jumps = line
        line = (shifted(first), [(shifted(f), shifted(o)) for f, o in jumps])
    else:
        cells = cells_of(drawing)
        line = find_line(cells, dims, wrap, rng)
    if line is None:
        sys.exit("no winning line found for " + name)

    game = Game(cells, dims, wrap)
    first, jumps = line
    game.remove(first)
    for frm, over in jumps:
        game.jump(frm, over)
    assert game.pegs() == 1, name
    return name, cells, line


def wrap_needed(cells, dims):
    if not solver.possible_first_pegs(cells, dims):
        return 'yes (parity)'
    if dims == 2 and solver.depth_first(cells, dims, False, random.Random(0), budget=10 ** 6) is None:
        return 'yes (every line tried)'
    return 'not shown'


def board_text(cells):
    """Blocks of four lines, the top row first, a blank line after each block
    and another after each row of four blocks of a 4-D board."""
    out = []
    blocks = len(cells) // 16
    for b in range(blocks):
        out += [''.join(cells[b * 16 + 4 * r: b * 16 + 4 * r + 4]) + '\n' for r in range(4)]
        if b + 1 < blocks:
            out.append('\n')
            if blocks == 16 and b % 4 == 3:
                out.append('\n')
    return ''.join(out)


def line_text(line):
    first, jumps = line
    return "remove %d\n" % first + ''.join("jump %d %d\n" % (f, o) for f, o in jumps)


def main():
    solutions = os.path.join(ROOT, 'tests', 'data', 'peg')
    os.makedirs(solutions, exist_ok=True)
    print("board  pegs  jumps  wrap needed")
    for dims in (2, 3, 4):
        for level in (0, 1, 2):
            for wrap in (False, True):
                name, cells, line = make(dims, level, wrap)
                with open(os.path.join(ROOT, 'data', name + '.peg'), 'w') as out:
                    out.write(board_text(cells))
                with open(os.path.join(solutions, name + '.sol'), 'w') as out:
                    out.write(line_text(line))
                needed = wrap_needed(cells, dims) if wrap else ''
                print("%-6s %4d  %5d  %s" % (name, cells.count('x'), len(line[1]), needed), flush=True)


if __name__ == '__main__':
    main()
