"""Finds a winning line for a Peg board: the peg to take away first, then the
jumps as (from, over) pairs.

Two searches, both deterministic for a given random generator:
- a depth-first search that remembers the positions it has lost from, with a
  bound on the positions it visits (exhaustive on small boards);
- a forward beam search that keeps the positions with the fewest lonely pegs
  and the most jumps available, which finds long lines on the larger boards.
Without wrap a parity count rules out most first pegs before any search.
"""

import itertools

from pegrules import jumps, neighbours, unpack


class OutOfBudget(Exception):
    pass


def _prepare(cells, dims, wrap):
    inplay = {i for i, c in enumerate(cells) if c != '-'}
    by_from = [[] for _ in cells]
    for frm, over, land in jumps(dims, wrap):
        if frm in inplay and over in inplay and land in inplay:
            by_from[frm].append((over, land))
    near = [[m for m in neighbours(c, dims, wrap) if m in inplay] for c in range(len(cells))]
    return by_from, near


def _moves(state, by_from):
    out = []
    rest = state
    while rest:
        low = rest & -rest
        peg = low.bit_length() - 1
        rest ^= low
        for over, land in by_from[peg]:
            if (state >> over) & 1 and not (state >> land) & 1:
                out.append((peg, over, land))
    return out


def _after(state, peg, over, land):
    return (state ^ (1 << peg) ^ (1 << over)) | (1 << land)


def _colour(cell, signs):
    return sum(s * c for s, c in zip(signs, unpack(cell))) % 3


def possible_first_pegs(cells, dims):
    """Without wrap, every jump runs along three cells whose coordinates along
    its axis are consecutive, so for any weighting of the axes by +1 or -1 the
    three cells fall in the three classes of the weighted coordinate sum
    modulo 3, and each jump flips the parity of all three class counts. A
    first peg is worth trying only if some cell in play could then hold the
    last peg for every weighting."""
    pegs = [i for i, c in enumerate(cells) if c == 'x']
    inplay = [i for i, c in enumerate(cells) if c != '-']
    weightings = [(1,) + rest for rest in itertools.product((1, -1), repeat=dims - 1)]
    out = []
    for first in pegs:
        left = [p for p in pegs if p != first]
        flips = len(left) - 1
        parity = {}
        for w in weightings:
            counts = [0, 0, 0]
            for p in left:
                counts[_colour(p, w)] += 1
            parity[w] = [(n + flips) % 2 for n in counts]
        if any(all(parity[w] == [int(j == _colour(t, w)) for j in range(3)] for w in weightings)
               for t in inplay):
            out.append(first)
    return out


def depth_first(cells, dims, wrap, rng, budget, firsts=None, tries=1):
    """A line, or None when the search proved there is none, or 'unknown'.
    Each try breaks ties between jumps afresh and has its own budget."""
    lost = set()
    for _ in range(tries):
        line = _depth_first_try(cells, dims, wrap, rng, budget, firsts, lost)
        if line != 'unknown':
            return line
    return 'unknown'


def _depth_first_try(cells, dims, wrap, rng, budget, firsts, lost):
    by_from, near = _prepare(cells, dims, wrap)
    pegs = [i for i, c in enumerate(cells) if c == 'x']
    full = sum(1 << p for p in pegs)
    visited = [0]
    tie = [rng.random() for _ in cells]

    def lonely_after(state, peg, over):
        count = 0
        for q in set(near[peg] + near[over]):
            if (state >> q) & 1 and not any((state >> m) & 1 for m in near[q]):
                count += 1
        return count

    def search(state, left, line):
        if left == 1:
            return True
        if state in lost:
            return False
        visited[0] += 1
        if visited[0] > budget:
            raise OutOfBudget
        ranked = []
        for peg, over, land in _moves(state, by_from):
            nxt = _after(state, peg, over, land)
            crowd = sum((nxt >> m) & 1 for m in near[land])
            ranked.append((4 * lonely_after(nxt, peg, over) - crowd + 2 * tie[land], nxt, peg, over))
        ranked.sort()
        for _, nxt, peg, over in ranked:
            line.append((peg, over))
            if search(nxt, left - 1, line):
                return True
            line.pop()
        lost.add(state)
        return False

    order = list(pegs if firsts is None else firsts)
    rng.shuffle(order)
    try:
        for first in order:
            line = []
            if search(full ^ (1 << first), len(pegs) - 1, line):
                return first, line
    except OutOfBudget:
        return 'unknown'
    return None


def beam(cells, dims, wrap, rng, width, firsts=None):
    """A line, or None if the beam lost every position."""
    by_from, near = _prepare(cells, dims, wrap)
    pegs = [i for i, c in enumerate(cells) if c == 'x']
    full = sum(1 << p for p in pegs)

    def score(state):
        lonely = 0
        rest = state
        while rest:
            low = rest & -rest
            peg = low.bit_length() - 1
            rest ^= low
            if not any((state >> m) & 1 for m in near[peg]):
                lonely += 1
        return 10 * lonely - len(_moves(state, by_from))

    level = [(full ^ (1 << f), (f,)) for f in (pegs if firsts is None else firsts)]
    left = len(pegs) - 1
    while left > 1:
        following = {}
        for state, line in level:
            for peg, over, land in _moves(state, by_from):
                nxt = _after(state, peg, over, land)
                if nxt not in following:
                    following[nxt] = line + ((peg, over),)
        if not following:
            return None
        left -= 1
        ranked = sorted(following.items(), key=lambda item: (score(item[0]), rng.random()))
        level = ranked[:width]
    first, *line = level[0][1]
    return first, list(line)
