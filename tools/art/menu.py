"""The main menu: the backdrop and the five game logos.

Each logo shows the game's name and a small scene built from that game's own
cell art, scaled down, so the menu previews exactly what the boards look like.
"""

import math
from functools import lru_cache

from PIL import Image

import cells
from palette import (COND_BOLD, COOL, COOL_HI, COOL_LO, INK, NAVY_0, NAVY_1, SANS_BOLD,
                     SLATE_1, SLATE_2, STEEL, STEEL_HI, TEXT, WARM, WARM_HI, WARM_LO,
                     Sketch, bevel, label, mix, tesseract)

LOGO_W, LOGO_H = 300, 200
C = cells.C


# --- cell art, drawn once ---------------------------------------------------

@lru_cache(maxsize=None)
def art(name):
    """A finished 36x36 cell image by name (RGBA)."""
    makers = {
        "on": cells.lamp_on, "off": cells.lamp_off,
        "covered": cells.covered, "uncovered": cells.uncovered,
        "flag": cells.flag, "bomb": cells.bomb,
        "unmarked": lambda: cells.maze_floor(False), "marked": lambda: cells.maze_floor(True),
        "goal": cells.goal, "me": cells.player,
        "peg": cells.peg, "hole": cells.hole, "empty": cells.empty,
        "selected": cells.selected,
    }
    for side in range(4):
        makers["wall%d" % side] = lambda s=side: cells.wall(s)
    for way in range(4, 8):
        makers["wall%d" % way] = lambda w=way: cells.port_plug(w)
    return makers[name]().convert("RGBA")


@lru_cache(maxsize=None)
def tile_sheets():
    return cells.border_sheet(), cells.centre_sheet()


@lru_cache(maxsize=None)
def tile_art(t0, t1, t2, t3):
    """A tile as the game draws it: border piece (t2, t3), then centre (t0, t1)."""
    borders, centres = tile_sheets()
    im = borders.crop((C * t2, C * t3, C * t2 + C, C * t3 + C)).convert("RGBA")
    im.alpha_composite(centres.crop((C * t0, C * t1, C * t0 + C, C * t1 + C)))
    return im


def board_image(rows, cols, stack):
    """Compose a rows x cols board at full cell size; stack(x, y) lists layer images."""
    im = Image.new("RGBA", (cols * C, rows * C), INK + (255,))
    for y in range(rows):
        for x in range(cols):
            for layer in stack(x, y):
                im.alpha_composite(layer, (x * C, y * C))
    return im


# --- backdrop --------------------------------------------------------------

def backdrop():
    """Deep navy with a faint cell grid; a glowing 4-cube in each visible strip.

    Drawn as the whole board area, kept to its top 400 rows: the Peg and Tile
    logos cover the rest on the menu, so the menu shows the same screen from
    a third fewer pixels to decode and hold.
    """
    size = 600
    sk = Sketch(size, size, NAVY_0)
    full = sk.rect_mask((0, 0, size, size))
    sk.lay_wash(full, (300, 300), 344, (26, 33, 54), (8, 10, 18))
    # the grid echoes the board: 36 px cells in 4x4 blocks, 4 px apart
    for k in range(17):
        block, cell = divmod(k, 4)
        for start in (6,):
            pos = start + block * 148 + cell * 36
            width = 1.0 if cell else 1.6
            alpha = 0.10 if cell else 0.18
            sk.wash.add_line(True, pos, width, STEEL, alpha)
            sk.wash.add_line(False, pos, width, STEEL, alpha)
    for cx in (75, 525):
        cy = 300
        halo = sk.ellipse_mask((cx - 55, cy - 55, cx + 55, cy + 55))
        sk.wash.add_glow((cx, cy), sk.glow_knots(halo, 22, (cx, cy), (0, 40, 60, 80, 105)), COOL_LO, 0.9)
        draw_cube(sk, cx, cy, 56, angle=0.55 if cx < 300 else -0.55)
    return sk.result(opaque=True).crop((0, 0, size, 400))


def draw_cube(sk, cx, cy, size, angle, tilt=0.42, line=1.4):
    pts, edges = tesseract(cx, cy, size, angle, tilt)
    for i, j in edges:
        sk.stroke([pts[i], pts[j]], line + 2.0, INK, alpha=0.5)
    for i, j in edges:
        inner = (i & 8) == 0 and (j & 8) == 0
        sk.stroke([pts[i], pts[j]], line, COOL if not inner else COOL_HI,
                  alpha=0.55 if not inner else 0.8)
    for k, (x, y) in enumerate(pts):
        r = line * (1.5 if k & 8 else 1.2)
        sk.glow(sk.ellipse_mask((x - r, y - r, x + r, y + r)), WARM, 1.5, alpha=0.6)
        sk.fill_ellipse((x - r, y - r, x + r, y + r), WARM_HI)


# --- logo frame ------------------------------------------------------------

def logo_frame(tint):
    """A bevelled steel frame round a dark panel washed with the game's tint."""
    sk = Sketch(LOGO_W, LOGO_H, INK)
    inner = bevel(sk, (0, 0, LOGO_W, LOGO_H), 9, (104, 118, 146), (62, 72, 96),
                  light=(176, 190, 214), dark=(22, 26, 40), depth=2.0)
    x0, y0, x1, y1 = inner
    well = (x0 + 3, y0 + 3, x1 - 3, y1 - 3)
    sk.fill_rect((well[0] - 1, well[1] - 1, well[2] + 1, well[3] + 1), INK, radius=6)
    sk.lay_wash(sk.rect_mask(well, 5), (LOGO_W / 2, 40), 184, mix(NAVY_1, tint, 0.22),
                mix(NAVY_0, INK, 0.4))
    return sk, well


def logo_name(sk, text, accent):
    size = 34
    label(sk, LOGO_W / 2, 38, text, SANS_BOLD, size, fill=TEXT, outline_w=2.2, shadow=(0, 2))
    sk.stroke([(LOGO_W / 2 - 40, 62), (LOGO_W / 2 + 40, 62)], 2.0, accent, alpha=0.9)


def place(sk, im, cx, top, cell):
    """Paste a full-size board image scaled to `cell` px per cell, centred on cx."""
    scale = cell / C
    w = im.width * scale
    sk.fill_rect((cx - w / 2 - 1.5, top - 1.5, cx + w / 2 + 1.5, top + im.height * scale + 1.5),
                 INK, radius=2)
    sk.paste_image(im, (cx - w / 2, top), scale)


def arrow(sk, start, end, head=7.0, width=3.0, colour=STEEL_HI):
    """A straight arrow with a dark outline."""
    (x0, y0), (x1, y1) = start, end
    a = math.atan2(y1 - y0, x1 - x0)
    tip = (x1, y1)
    left = (x1 - head * math.cos(a) + head * 0.7 * math.sin(a),
            y1 - head * math.sin(a) - head * 0.7 * math.cos(a))
    right = (x1 - head * math.cos(a) - head * 0.7 * math.sin(a),
             y1 - head * math.sin(a) + head * 0.7 * math.cos(a))
    shaft_end = (x1 - head * 0.8 * math.cos(a), y1 - head * 0.8 * math.sin(a))
    sk.stroke([start, shaft_end], width + 2.4, INK)
    sk.paint(sk.line_mask([tip, left, right, tip], 2.4), INK)
    sk.stroke([start, shaft_end], width, colour)
    sk.fill_polygon([tip, left, right], colour)


def arc_arrow(sk, start, end, lift, colour=COOL_HI, width=3.0, head=7.0):
    """An arrow hopping in an arc from start to end, `lift` px above the line."""
    (x0, y0), (x1, y1) = start, end
    pts = []
    for i in range(25):
        t = i / 24
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t - lift * 4 * t * (1 - t)
        pts.append((x, y))
    sk.stroke(pts[:-3], width + 2.4, INK)
    sk.stroke(pts[:-3], width, colour)
    arrow(sk, pts[-5], pts[-1], head=head, width=width, colour=colour)


# --- the five logos ----------------------------------------------------------

def flipflop_logo():
    sk, _ = logo_frame(WARM)
    logo_name(sk, "FlipFlop", WARM)
    before = {(0, 0), (3, 0), (3, 3), (0, 2)}
    plus = {(1, 1), (0, 1), (2, 1), (1, 0), (1, 2)}
    after = before ^ plus
    cell = 19
    for cx, lit in ((86, before), (214, after)):
        im = board_image(4, 4, lambda x, y, lit=lit: [art("on" if (x, y) in lit else "off")])
        place(sk, im, cx, 80, cell)
    # the pressed cell is marked on the first board by a ring
    px, py = 86 - 2 * cell + 1.5 * cell, 80 + 1.5 * cell
    sk.ring((px - 8, py - 8, px + 8, py + 8), 3.0, INK)
    sk.ring((px - 7.2, py - 7.2, px + 7.2, py + 7.2), 1.6, COOL_HI)
    arrow(sk, (134, 118), (166, 118), head=9, width=4)
    return sk.result(opaque=True)


def bombsquad_logo():
    sk, _ = logo_frame((200, 90, 60))
    logo_name(sk, "BombSquad", WARM)
    rows = ["1F###", "12###", ".13F#", "..1B#"]
    cell = 26

    def stack(x, y):
        ch = rows[y][x]
        if ch == "#":
            return [art("covered")]
        if ch == "F":
            return [art("covered"), art("flag")]
        if ch == "B":
            return [art("uncovered"), art("bomb")]
        return [art("uncovered")]
    im = board_image(4, 5, stack)
    left, top = 150 - 5 * cell / 2, 80
    place(sk, im, 150, top, cell)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch.isdigit():
                label(sk, left + (x + 0.5) * cell, top + (y + 0.5) * cell + 0.5, ch, COND_BOLD,
                      14, fill=TEXT, outline_w=1.2, shadow=None)
    return sk.result(opaque=True)


def maze_logo():
    sk, _ = logo_frame(COOL)
    logo_name(sk, "Maze", COOL)
    cols, nrows = 5, 3
    passages = {((0, 0), (0, 1)), ((0, 1), (1, 1)), ((1, 0), (1, 1)), ((1, 0), (2, 0)),
                ((2, 0), (3, 0)), ((3, 0), (3, 1)), ((3, 1), (4, 1)), ((4, 0), (4, 1)),
                ((3, 1), (3, 2)), ((3, 2), (4, 2)), ((0, 1), (0, 2)), ((0, 2), (1, 2)),
                ((1, 2), (2, 2)), ((2, 1), (2, 2))}

    def closed(x, y):
        """The sides of a cell that carry a wall: '0' left, '1' right, '2' top, '3' bottom."""
        out = ""
        for side, (dx, dy) in zip("0123", ((-1, 0), (1, 0), (0, -1), (0, 1))):
            a, b = (x, y), (x + dx, y + dy)
            if (min(a, b), max(a, b)) not in passages:
                out += side
        return out
    trail = {(0, 0), (0, 1), (1, 1), (1, 0), (2, 0), (3, 0), (3, 1)}
    ways = {(1, 1): "45", (3, 2): "67"}   # block ways left open in the picture

    def stack(x, y):
        out = [art("marked" if (x, y) in trail else "unmarked")]
        if (x, y) == (4, 2):
            out.append(art("goal"))
        for side in closed(x, y):
            out.append(art("wall" + side))
        for way in "4567":
            if way not in ways.get((x, y), ""):
                out.append(art("wall" + way))
        if (x, y) == (3, 1):
            out.append(art("me"))
        return out
    place(sk, board_image(nrows, cols, stack), 150, 80, 34)
    return sk.result(opaque=True)


def peg_logo():
    sk, _ = logo_frame(WARM)
    logo_name(sk, "Peg", WARM)
    rows = ["  PPH  ",
            "PPSPHPP",
            "  HPP  "]
    cell = 26

    def stack(x, y):
        ch = rows[y][x]
        if ch == " ":
            return [art("empty")]
        if ch == "H":
            return [art("hole")]
        if ch == "S":
            return [art("peg"), art("selected")]
        return [art("peg")]
    left, top = 150 - 7 * cell / 2, 86
    place(sk, board_image(3, 7, stack), 150, top, cell)
    y = top + 1.5 * cell
    arc_arrow(sk, (left + 2.5 * cell, y - 6), (left + 4.5 * cell, y - 6), lift=20, head=8)
    return sk.result(opaque=True)


def tile_logo():
    sk, _ = logo_frame(COOL)
    logo_name(sk, "Tile", COOL)
    # one block of tiles, mostly in order, with a gap and two strays from another block
    order = {(x, y): (x, y) for x in range(4) for y in range(4)}
    order[(2, 2)], order[(3, 2)] = (3, 2), (2, 2)
    stray = {(1, 3): 1, (3, 1): 2}
    cell = 27

    def stack(x, y):
        if (x, y) == (3, 3):
            return []
        t0, t1 = order[(x, y)]
        return [tile_art(t0, t1, stray.get((x, y), 3), 0)]
    place(sk, board_image(4, 4, stack), 150, 76, cell)
    return sk.result(opaque=True)
