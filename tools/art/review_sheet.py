#!/usr/bin/python3
"""Review sheets: every game's board as a player sees it, for judging the art.

    /usr/bin/python3 tools/art/review_sheet.py [--data DIR] [--out DIR] [--before SHEETS]

Boards are composed from the PNGs in DIR (data/ by default) in the order the
game draws them, at 2, 3 and 4 dimensions, in a few telling states (start,
mid-game, after a victory or a defeat; Maze with the player beside open and
closed ways). Each board is shown at full size and at half size (a phone's
page), each beside its deuteranopia, protanopia and greyscale versions.
Every colour is shown as the screen shows it, through the program's gamma
ramp of 1.6 (vision.shown), before it is halved or seen otherwise.
One PNG per game and number of dimensions, cells-*.png with every look a
player must tell apart, panel.png and help-*.png (every help page in DIR,
full and half size), go to OUT (build/review/now/ by default).

The states are made up here with a fixed seed; they are plausible, not games
the program played. Vision is simulated with Machado, Oliveira and Fernandes'
(2009) matrices at full severity in linear RGB (cvd-matrices.txt); greyscale is
CIE lightness.

--summary FILE also writes one PNG of the sheets a change of the cells' art
is judged by (every look a player tells apart, and Tile and Maze in 4-D).
"""

import argparse
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import glyphs  # noqa: E402
import vision  # noqa: E402

C, PITCH = 36, 148
ORIGIN = {2: (228, 228), 3: (6, 228), 4: (6, 6)}
LABEL_FONT = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13)


class Art:
    def __init__(self, folder):
        self.folder = folder
        self.cache = {}

    def __getitem__(self, name):
        if name not in self.cache:
            path = os.path.join(self.folder, name + ".png")
            self.cache[name] = Image.open(path).convert("RGBA") if os.path.exists(path) else None
        return self.cache[name]


# --- the board as the game lays it out ------------------------------------

def coords(i):
    return [(i >> (2 * k)) & 3 for k in range(4)]


def index(c):
    return c[0] | c[1] << 2 | c[2] << 4 | c[3] << 6


def pixel(i, dims):
    c = coords(i)
    ox, oy = ORIGIN[dims]
    return ox + C * c[0] + PITCH * c[2], oy + C * c[1] + PITCH * c[3]


def neighbours(i, dims, wrap):
    c = coords(i)
    out = []
    for axis in range(dims):
        for step in (1, -1):
            n = list(c)
            v = c[axis] + step
            if not 0 <= v <= 3:
                if not wrap:
                    continue
                v %= 4
            n[axis] = v
            out.append(index(n))
    return out


def board_box(dims):
    """The screen rectangle that holds the cells in play, with a small margin."""
    x0, y0 = ORIGIN[dims]
    w = 144 + PITCH * (3 if dims >= 3 else 0)
    h = 144 + PITCH * (3 if dims >= 4 else 0)
    return (x0 - 6, y0 - 6, x0 + w + 6, y0 + h + 6)


def blank():
    return Image.new("RGBA", (800, 600), (0, 0, 0, 255))


def put(screen, image, xy):
    if image is not None:
        screen.alpha_composite(image, xy)


def text(screen, font_png, x, y, s):
    """drawText: centred one pixel left of x, glyph cells from y - 16."""
    if font_png is None:
        return
    line = glyphs.render_line(font_png, s)
    screen.alpha_composite(line, (x - line.width // 2 - 1, y - 16))


# --- made-up states --------------------------------------------------------

def flipflop(art, dims, rng):
    n = 4 ** dims
    lit = [False] * n
    for _ in range(3 + 4 * (dims - 2) * (dims - 1)):
        p = rng.randrange(n)
        for q in [p] + neighbours(p, dims, True):
            lit[q] = not lit[q]
    mid = list(lit)
    for p in rng.sample(range(n), n // 3):
        mid[p] = False
    states = []
    for name, cells in (("start", lit), ("mid-game", mid), ("won", [False] * n)):
        s = blank()
        for i in range(n):
            put(s, art["on" if cells[i] else "off"], pixel(i, dims))
        states.append((name, s))
    return states


def bombsquad(art, dims, rng):
    n = 4 ** dims
    bombs = set(rng.sample(range(n), {2: 4, 3: 12, 4: 40}[dims]))
    count = [sum(q in bombs for q in neighbours(i, dims, True)) for i in range(n)]
    safe = [i for i in range(n) if i not in bombs]
    opened = set(rng.sample(safe, len(safe) * 2 // 3))
    flagged = set(rng.sample(sorted(bombs), len(bombs) // 2)) | {safe[0]}
    font_png = art["font"]

    def board(show_all, uncovered, flags, blown=None):
        s = blank()
        for i in range(n):
            x, y = pixel(i, dims)
            up = i in uncovered or i == blown
            put(s, art["uncovered" if up else "covered"], (x, y))
            if up or show_all:
                if i in bombs:
                    put(s, art["bomb"], (x, y))
                elif count[i]:
                    text(s, font_png, x + 18, y + 26, str(count[i]))
            if i in flags:
                put(s, art["flagged"], (x, y))
        return s
    blown = sorted(bombs - flagged)[0]
    return [("start", board(False, set(), set())),
            ("mid-game", board(False, opened, flagged)),
            ("lost", board(True, opened, flagged, blown))]


def maze(art, dims, rng):
    """A random spanning tree over the cells, without wrap, and a walk in it."""
    n = 4 ** dims
    walls = [0xFF] * n          # bit k: wall on side k (axis k // 2, low side for even k)
    seen, stack = {0}, [0]
    while stack:
        i = stack[-1]
        options = []
        for axis in range(dims):
            for step, side in ((1, 1), (-1, 0)):
                c = coords(i)
                if 0 <= c[axis] + step <= 3:
                    c[axis] += step
                    j = index(c)
                    if j not in seen:
                        options.append((j, 2 * axis + side))
        if not options:
            stack.pop()
            continue
        j, side = rng.choice(options)
        walls[i] &= ~(1 << side)
        walls[j] &= ~(1 << (side ^ 1))
        seen.add(j)
        stack.append(j)
    # a few loops, as the lower levels add
    for _ in range(n // 8):
        i = rng.randrange(n)
        side = rng.randrange(2 * dims)
        c = coords(i)
        c[side // 2] += 1 if side & 1 else -1
        if 0 <= c[side // 2] <= 3:
            walls[i] &= ~(1 << side)
            walls[index(c)] &= ~(1 << (side ^ 1))
    goal = n - 1

    def ways(i):
        for side in range(2 * dims):
            if not walls[i] & (1 << side):
                c = coords(i)
                c[side // 2] += 1 if side & 1 else -1
                yield index(c)
    # the player's way to the goal, found breadth first
    came = {0: None}
    queue = [0]
    for i in queue:
        for j in ways(i):
            if j not in came:
                came[j] = i
                queue.append(j)
    path = [goal]
    while came[path[-1]] is not None:
        path.append(came[path[-1]])
    path.reverse()
    half = len(path) // 2

    def board(marked, player):
        s = blank()
        for i in range(n):
            x, y = pixel(i, dims)
            put(s, art["marked" if i in marked else "unmarked"], (x, y))
            if i == goal:
                put(s, art["goal"], (x, y))
            for k in range(8):
                if walls[i] & (1 << k):
                    put(s, art["wall%d" % k], (x, y))
            if i == player:
                put(s, art["me"], (x, y))
        return s
    return [("start", board(set(), 0)),
            ("mid-game", board(set(path[:half]), path[half])),
            ("at the goal", board(set(path[:-1]), goal))]


def peg(art, dims, rng):
    n = 4 ** dims
    kind = [rng.choice("ppppoox") for _ in range(n)]
    start = list(kind)
    start[rng.randrange(n)] = "o"
    mid = [("o" if k == "p" and rng.random() < 0.5 else k) for k in start]
    chosen = next(i for i in range(n) if mid[i] == "p")

    def board(cells, selected=None):
        s = blank()
        for i in range(n):
            name = {"p": "peg", "o": "hole", "x": "empty"}[cells[i]]
            put(s, art[name], pixel(i, dims))
            if i == selected:
                put(s, art["selected"], pixel(i, dims))
        return s
    won = ["x" if k == "x" else "o" for k in kind]
    won[next(i for i in range(n) if won[i] == "o")] = "p"
    return [("start", board(start)), ("peg chosen", board(mid, chosen)), ("won", board(won))]


def tile(art, dims, rng):
    n = 4 ** dims
    arrangement = list(range(n))
    for _ in range(8 * dims):
        a, b = rng.randrange(n - 1), rng.randrange(n - 1)
        arrangement[a], arrangement[b] = arrangement[b], arrangement[a]
    half = list(range(n))
    for _ in range(3):
        a, b = rng.randrange(n - 1), rng.randrange(n - 1)
        half[a], half[b] = half[b], half[a]

    def board(tiles):
        s = blank()
        for i in range(n):
            x, y = pixel(i, dims)
            t = tiles[i]
            if t == n - 1:
                continue      # the gap is black
            c = coords(t)
            if art["borders"] is not None:
                s.alpha_composite(art["borders"].crop((36 * c[2], 36 * c[3], 36 * c[2] + 36,
                                                       36 * c[3] + 36)), (x, y))
            if art["centers"] is not None:
                s.alpha_composite(art["centers"].crop((36 * c[0], 36 * c[1], 36 * c[0] + 36,
                                                       36 * c[1] + 36)), (x, y))
        return s
    return [("start", board(arrangement)), ("nearly home", board(half)),
            ("home", board(list(range(n))))]


def life(art, dims, rng):
    n = 4 ** dims
    a = [rng.random() < 0.3 for _ in range(n)]
    b = [rng.random() < 0.5 for _ in range(n)]

    def board(cells):
        s = blank()
        for i in range(n):
            put(s, art["on" if cells[i] else "off"], pixel(i, dims))
        return s
    return [("empty", board([False] * n)), ("set up", board(a)), ("a generation on", board(b))]


GAMES = (("flipflop", flipflop), ("bombsquad", bombsquad), ("maze", maze), ("peg", peg),
         ("tile", tile), ("life", life))


# --- sheets -----------------------------------------------------------------

def half(im):
    return im.resize((im.width // 2, im.height // 2), Image.BOX)


def row_of_views(im, across=True):
    """The picture beside (or above) its deuteranopia, protanopia and greyscale
    versions."""
    views = [im] + [vision.simulate(im, kind) for kind in vision.KINDS[1:]]
    gap = 8
    if across:
        out = Image.new("RGB", (len(views) * (im.width + gap) - gap, im.height), (90, 90, 90))
    else:
        out = Image.new("RGB", (im.width, len(views) * (im.height + gap) - gap), (90, 90, 90))
    for k, v in enumerate(views):
        out.paste(v, (k * (im.width + gap), 0) if across else (0, k * (im.height + gap)))
    return out


def stack(parts, title, order="normal | deuteranopia | protanopia | greyscale"):
    """Rows under one another, each with a caption above it."""
    pad = 20
    width = max(p.width for _, p in parts) + 2 * pad
    height = 30 + sum(p.height + 26 for _, p in parts) + pad
    sheet = Image.new("RGB", (width, height), (250, 250, 250))
    d = ImageDraw.Draw(sheet)
    d.text((pad, 8), "%s   (%s)" % (title, order), fill=(0, 0, 0), font=LABEL_FONT)
    y = 30
    for caption, p in parts:
        d.text((pad, y + 4), caption, fill=(0, 0, 0), font=LABEL_FONT)
        sheet.paste(p, (pad, y + 22))
        y += p.height + 26
    return sheet


def game_sheets(art, out):
    for name, states in GAMES:
        for dims in (2, 3, 4):
            rng = random.Random(dims * 1000 + len(name))
            box = board_box(dims)
            full, small = [], []
            for caption, screen in states(art, dims, rng):
                rgb = vision.shown(screen)
                full.append(("%s, full size" % caption, row_of_views(rgb.crop(box))))
                hb = tuple(v // 2 for v in box)
                small.append(("%s, half size" % caption, row_of_views(half(rgb).crop(hb))))
            path = os.path.join(out, "%s-%dd.png" % (name, dims))
            stack(full + small, "%s, %d-D" % (name, dims)).save(path)
            print("wrote", os.path.relpath(path, ROOT))


def cell_looks(art):
    """Every look a player must tell apart, grouped: (group, [(caption, 36x36 image)])."""
    def layers(*names):
        s = Image.new("RGBA", (C, C), (0, 0, 0, 255))
        for n in names:
            put(s, art[n], (0, 0))
        return s

    def count(k):
        s = layers("uncovered")
        text(s, art["font"], 18, 26, str(k))
        return s

    def tile_face(col, row, number=0):
        s = Image.new("RGBA", (C, C), (0, 0, 0, 255))
        if art["borders"] is not None:
            s.alpha_composite(art["borders"].crop((36 * col, 36 * row, 36 * col + 36, 36 * row + 36)))
        if art["centers"] is not None:
            nx, ny = number % 4, number // 4
            s.alpha_composite(art["centers"].crop((36 * nx, 36 * ny, 36 * nx + 36, 36 * ny + 36)))
        return s

    groups = [
        ("FlipFlop and Life", [("dark", layers("off")), ("lit", layers("on"))]),
        ("BombSquad", [("covered", layers("covered")), ("open", layers("uncovered")),
                       ("flag", layers("covered", "flagged")), ("bomb", layers("uncovered", "bomb")),
                       ("hidden bomb", layers("covered", "bomb"))] +
         [(str(k), count(k)) for k in range(1, 9)]),
        ("Maze", [("floor", layers("unmarked")), ("walked", layers("marked")),
                  ("goal", layers("unmarked", "goal")), ("player", layers("unmarked", "me")),
                  ("2-D cell", layers("unmarked", "wall4", "wall5", "wall6", "wall7")),
                  ("walls", layers("unmarked", "wall0", "wall2", "wall5", "wall6")),
                  ("walked, 2 ways", layers("marked", "wall1", "wall3", "wall5", "wall6")),
                  ("player, 4 ways", layers("unmarked", "wall0", "wall1", "me"))]),
        ("Peg", [("peg", layers("peg")), ("hole", layers("hole")), ("no hole", layers("empty")),
                 ("chosen", layers("peg", "selected"))]),
        ("Tile blocks", [("%d,%d" % (col, row), tile_face(col, row)) for row in range(4)
                         for col in range(4)]),
        ("Tile numbers", [(str(k + 1), tile_face(0, 0, k)) for k in range(16)]),
    ]
    return groups


def cells_sheets(art, out):
    """One sheet per group of looks: full size and half size side by side,
    each in the four kinds of vision, top to bottom, enlarged twice."""
    scale = 2
    for group, looks in cell_looks(art):
        blocks = []
        for factor in (1, 0.5):
            side = int(C * factor)
            cell_w = side + 8
            strip = Image.new("RGB", (len(looks) * cell_w, side + 2), (0, 0, 0))
            for k, (_, im) in enumerate(looks):
                im = vision.shown(im)
                strip.paste(im.resize((side, side), Image.BOX) if factor < 1 else im, (k * cell_w, 1))
            strip = strip.resize((strip.width * scale, strip.height * scale), Image.NEAREST)
            blocks.append(row_of_views(strip, across=False))
        both = Image.new("RGB", (blocks[0].width + blocks[1].width + 16, blocks[0].height),
                         (250, 250, 250))
        both.paste(blocks[0], (0, 0))
        both.paste(blocks[1], (blocks[0].width + 16, 0))
        names = ", ".join(c for c, _ in looks)
        slug = group.split()[0].lower() + ("-numbers" if "numbers" in group else "")
        path = os.path.join(out, "cells-%s.png" % slug)
        stack([("full size | half size, shown x%d: %s" % (scale, names), both)], group,
              "normal / deuteranopia / protanopia / greyscale, top to bottom").save(path)
        print("wrote", os.path.relpath(path, ROOT))
    # the panel with its lit and dark buttons
    s = blank()
    put(s, art["panel"], (600, 0))
    lit = [True, False, False, True, False, False, True, False, False, False]
    rects = [(602, 2, "dim"), (668, 2, "dim"), (734, 2, "dim"), (602, 68, "set"), (668, 68, "set"),
             (734, 68, "set"), (668, 102, "set"), (636, 180, "act"), (636, 250, "act"),
             (602, 534, "help")]
    for on, (x, y, kind) in zip(lit, rects):
        put(s, art[kind + ("On" if on else "Off")], (x, y))
    put(s, art["overlay"], (600, 0))
    panel = vision.shown(s).crop((600, 0, 800, 330))
    path = os.path.join(out, "panel.png")
    stack([("2D, level 0 and Wrap lit; full size", row_of_views(panel)),
           ("half size", row_of_views(half(panel)))], "panel").save(path)
    print("wrote", os.path.relpath(path, ROOT))


def help_page(art, folder, name):
    """A help page as the program draws it over a black board area, 600 x 600."""
    import shlex
    s = blank()
    with open(os.path.join(folder, name + ".hlp")) as f:
        for line in f:
            word, _, rest = line.partition(" ")
            if word == "rect":
                x, y, w, h, r, g, b = (int(v) for v in rest.split()[:7])
                s.paste((r % 256, g % 256, b % 256, 255), (x + 20, y + 20, x + 20 + w, y + 20 + h))
            elif word == "text_center" and line.count('"') >= 2:
                x, y = (int(v) for v in rest.split()[:2])
                text(s, art["font"], x + 20, y + 20, line[line.index('"') + 1:line.rindex('"')])
            elif word in ("image", "subimage"):
                args = shlex.split(rest)
                im = art[args[0]]
                if im is None:
                    continue
                x, y = int(args[1]) + 20, int(args[2]) + 20
                if word == "subimage":
                    sx, sy, w, h = (int(v) for v in args[3:7])
                    im = im.crop((sx, sy, sx + w, sy + h))
                s.alpha_composite(im, (x, y))
    return vision.shown(s).crop((0, 0, 600, 600))


def help_sheets(art, out):
    folder = art.folder
    for name in sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".hlp")):
        page = help_page(art, folder, name)
        both = Image.new("RGB", (600 + 8 + 300, 600), (250, 250, 250))
        both.paste(page, (0, 0))
        both.paste(half(page), (608, 0))
        path = os.path.join(out, "help-%s.png" % name)
        both.save(path)
        print("wrote", os.path.relpath(path, ROOT))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "review", "now"))
    ap.add_argument("--before", help="a folder of sheets made earlier: also write each of "
                    "them beside the new one, as OUT/compare/<sheet>.png")
    ap.add_argument("--summary", help="also write one PNG of the sheets a change of the cells' "
                    "art is judged by, one under another")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    art = Art(args.data)
    cells_sheets(art, args.out)
    help_sheets(art, args.out)
    game_sheets(art, args.out)
    if args.before:
        compare(args.before, args.out)
    if args.summary:
        summary(args.out, args.summary)


SUMMARY = ("cells-tile.png", "cells-maze.png", "tile-2d.png", "maze-3d.png")


def summary(folder, path):
    """The sheets of SUMMARY from folder, one under another, in one PNG."""
    sheets = [Image.open(os.path.join(folder, name)).convert("RGB") for name in SUMMARY]
    out = Image.new("RGB", (max(s.width for s in sheets), sum(s.height + 12 for s in sheets)),
                    (250, 250, 250))
    y = 0
    for s in sheets:
        out.paste(s, (0, y))
        y += s.height + 12
    out.save(path)
    print("wrote", path)


def compare(before, after):
    """Each sheet of before beside the same sheet of after, before on the left."""
    out = os.path.join(after, "compare")
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(after)):
        old = os.path.join(before, name)
        if not name.endswith(".png") or not os.path.exists(old):
            continue
        a, b = Image.open(old).convert("RGB"), Image.open(os.path.join(after, name)).convert("RGB")
        both = Image.new("RGB", (a.width + b.width + 24, max(a.height, b.height) + 24), (250, 250, 250))
        d = ImageDraw.Draw(both)
        d.text((8, 4), "before", fill=(0, 0, 0), font=LABEL_FONT)
        d.text((a.width + 24, 4), "after", fill=(0, 0, 0), font=LABEL_FONT)
        both.paste(a, (0, 24))
        both.paste(b, (a.width + 24, 24))
        both.save(os.path.join(out, name))
        print("wrote", os.path.relpath(os.path.join(out, name), ROOT))


if __name__ == "__main__":
    main()
