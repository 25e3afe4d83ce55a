"""The 36x36 board cells of every game, and the two tile sheets.

Cells touch their neighbours, so each one carries its own dark rim.
"""

from PIL import ImageChops, ImageDraw

from palette import (COND_BOLD, COOL, COOL_HI, COOL_LO, INK, NAVY_0, NAVY_1, SILVER,
                     SLATE_0, SLATE_1, SLATE_2, STEEL, STEEL_HI, TEXT, VOID, WARM, WARM_HI,
                     WARM_LO, WHITE, Sketch, bevel, label, mix, star_points)

C = 36          # cell size
MID = C / 2


def plate(raised, top, bottom, depth=2.0, radius=2.5, light=None, dark=None):
    """A cell-sized plate: raised (lit top-left) or inset (shadowed top-left)."""
    sk = Sketch(C, C, INK)
    bevel(sk, (0, 0, C, C), radius, top, bottom,
          light=light or mix(top, SILVER, 0.45), dark=dark or mix(bottom, INK, 0.6),
          depth=depth, inset=not raised)
    return sk


def disc(cx, cy, r):
    return (cx - r, cy - r, cx + r, cy + r)


def sphere(sk, cx, cy, r, base, light, rim=INK, rim_w=1.0, shine=WHITE):
    """A glossy ball: outline, radial shading, and a small specular spot."""
    sk.fill_ellipse(disc(cx, cy, r + rim_w), rim)
    sk.paint(sk.ellipse_mask(disc(cx, cy, r)),
             sk.radial((cx - r * 0.35, cy - r * 0.4), r * 1.45, light, base))
    sk.fill_ellipse(disc(cx - r * 0.38, cy - r * 0.42, r * 0.28), shine, alpha=0.85)


# --- FlipFlop / Life --------------------------------------------------------

def lamp_off():
    """Dark: an inset, dim plate with an unlit, hollow lamp ring."""
    sk = plate(False, NAVY_1, NAVY_0, depth=1.5)
    sk.ring(disc(MID, MID, 10.5), 2.2, INK, alpha=0.9)
    sk.ring(disc(MID, MID, 8.6), 1.2, SLATE_1)
    sk.fill_ellipse(disc(MID, MID, 7.4), NAVY_0)
    return sk.result(opaque=True)


def lamp_on():
    """Lit: a raised plate flooded with amber light and a glowing domed lamp."""
    sk = plate(True, (96, 84, 70), (70, 58, 46), depth=2.0)
    face = sk.rect_mask((2, 2, C - 2, C - 2), 1.5)
    sk.paint(face, sk.radial((MID, MID), 20, (200, 140, 60), (88, 70, 52)), alpha=0.9)
    sk.glow(sk.ellipse_mask(disc(MID, MID, 10)), WARM_HI, 3.0, alpha=0.8)
    sk.fill_ellipse(disc(MID, MID, 11.4), WARM_LO)
    sk.paint(sk.ellipse_mask(disc(MID, MID, 10.3)),
             sk.radial((MID - 2.5, MID - 3), 14, (255, 250, 230), WARM))
    sk.fill_ellipse(disc(MID - 3.5, MID - 4, 2.6), WHITE, alpha=0.9)
    return sk.result(opaque=True)


# --- BombSquad --------------------------------------------------------------

def covered():
    """A raised, bevelled steel tile."""
    sk = plate(True, SLATE_2, SLATE_1, depth=3.0, radius=3,
               light=STEEL_HI, dark=(20, 25, 38))
    sk.fill_rect((5, 4, C - 5, 12), WHITE, radius=2, alpha=0.06)
    return sk.result(opaque=True)


def uncovered():
    """A dark, flat, sunken square: a calm ground for the light digits."""
    sk = Sketch(C, C, INK)
    sk.fill_rect((1, 1, C - 1, C - 1), NAVY_1)
    sk.fill_rect((1, 1, C - 1, 2.5), INK, alpha=0.55)       # shadow under the top edge
    sk.fill_rect((1, 1, 2.5, C - 1), INK, alpha=0.55)       # and the left edge
    sk.fill_rect((2.5, C - 2, C - 1, C - 1), SLATE_1, alpha=0.6)
    sk.fill_rect((C - 2, 2.5, C - 1, C - 1), SLATE_1, alpha=0.6)
    return sk.result(opaque=True)


def flag():
    """An amber pennant on a steel pole standing on a small base."""
    sk = Sketch(C, C)
    pole_x = 14.0
    # base
    sk.fill_polygon([(8, 29.5), (22, 29.5), (20, 26), (10, 26)], INK)
    sk.fill_polygon([(9.5, 28.5), (20.5, 28.5), (19, 26.8), (11, 26.8)], STEEL)
    # pole
    sk.stroke([(pole_x, 7), (pole_x, 27)], 3.0, INK)
    sk.stroke([(pole_x, 7), (pole_x, 27)], 1.4, SILVER)
    # pennant
    cloth = [(pole_x + 0.5, 6.5), (28.5, 11.8), (pole_x + 0.5, 17.5)]
    sk.paint(sk.line_mask(cloth + [cloth[0]], 2.2), INK)
    sk.fill_polygon(cloth, INK)
    inner = [(pole_x + 1.5, 8.2), (26, 11.8), (pole_x + 1.5, 15.8)]
    sk.paint(sk.polygon_mask(inner), sk.vgradient((pole_x, 8, 28, 16), WARM_HI, WARM))
    return sk.result()


def bomb():
    """A round black bomb with a pale rim, a short fuse and an amber spark."""
    sk = Sketch(C, C)
    cx, cy, r = 16.5, 20.5, 9.0
    sk.glow(sk.ellipse_mask(disc(cx, cy, r)), WARM, 2.5, alpha=0.45)
    # fuse cap and fuse
    sk.fill_rect((20.5, 8.5, 26.5, 14.5), INK, radius=1.5)
    sk.fill_rect((21.5, 9.5, 25.5, 13.5), STEEL, radius=1)
    sk.stroke([(24, 10), (26.5, 6.5), (29.5, 5.5)], 2.6, INK)
    sk.stroke([(24, 10), (26.5, 6.5), (29.5, 5.5)], 1.2, (200, 170, 120))
    sphere(sk, cx, cy, r, (26, 30, 44), (120, 132, 160), rim=STEEL_HI, rim_w=1.1)
    # spark: a glowing eight-rayed star at the end of the fuse
    sx, sy = 29.5, 5.5
    sk.glow(sk.ellipse_mask(disc(sx, sy, 3.0)), WARM, 1.6, alpha=0.9)
    sk.fill_polygon(star_points(sx, sy, 5.0, 1.3, n=4, rot=-90), WARM)
    sk.fill_polygon(star_points(sx, sy, 3.2, 1.0, n=4, rot=-45), WARM_HI)
    sk.fill_ellipse(disc(sx, sy, 1.3), WHITE)
    return sk.result()


# --- Maze ------------------------------------------------------------------
# The four block-way marks (arrowheads pointing out of the cell), one per
# direction: 4 = left, 5 = right, 6 = up, 7 = down.  Each is placed between
# the centre (token area) and the cell's side.

PORT_TIP, PORT_BACK, PORT_HALF = 4.8, 10.6, 4.4
PORT_COLOUR = (86, 178, 214)


def _port_frame(direction):
    """Map (along, across) in the 'left' frame to cell coordinates for a direction."""
    def left(a, b):
        return (a, MID + b)

    def right(a, b):
        return (C - a, MID + b)

    def up(a, b):
        return (MID + b, a)

    def down(a, b):
        return (MID + b, C - a)
    return {4: left, 5: right, 6: up, 7: down}[direction]


def port_arrow(sk, direction):
    f = _port_frame(direction)
    tip, back, half = PORT_TIP, PORT_BACK, PORT_HALF
    outline = [f(tip - 1.0, 0), f(back + 0.7, -half - 1.0), f(back + 0.7, half + 1.0)]
    sk.fill_polygon(outline, INK, alpha=0.85)
    arrow = [f(tip, 0), f(back, -half), f(back - 1.6, 0), f(back, half)]
    sk.fill_polygon(arrow, PORT_COLOUR)
    sk.fill_polygon([f(tip + 0.8, 0), f(back - 0.6, -half + 1.3), f(back - 1.8, -0.4)],
                    COOL_HI, alpha=0.55)


def port_plug(direction):
    """The closed way: a small, low-key stud just covering the arrow's place."""
    sk = Sketch(C, C)
    f = _port_frame(direction)
    a0, a1 = PORT_TIP - 2.0, PORT_BACK + 1.8
    b = PORT_HALF + 2.2
    (x0, y0), (x1, y1) = f(a0, -b), f(a1, b)
    box = (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))
    sk.fill_rect(box, (18, 22, 34), radius=2.0)
    inner = (box[0] + 0.8, box[1] + 0.8, box[2] - 0.8, box[3] - 0.8)
    sk.paint(sk.rect_mask(inner, 1.4), sk.vgradient(inner, (40, 48, 68), (34, 41, 59)))
    # a short dark slot across the stud, like a closed hatch
    p, q = f((a0 + a1) / 2, -b + 2.4), f((a0 + a1) / 2, b - 2.4)
    sk.stroke([p, q], 1.0, (20, 24, 36), alpha=0.7)
    return sk.result()


def maze_floor(marked, ports=(4, 5, 6, 7)):
    """Floor: unwalked is dark and plain; walked is brighter with a trail stud."""
    if marked:
        sk = plate(False, (58, 68, 92), (50, 60, 84), depth=1.2, radius=1.5,
                   light=(80, 92, 118), dark=(24, 30, 44))
        # footprints of the trail: a ring of four small dots round a centre diamond
        for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            sk.fill_ellipse(disc(MID + dx * 9.5, MID + dy * 9.5, 1.7), (150, 132, 100))
        diamond = [(MID, MID - 4.5), (MID + 4.5, MID), (MID, MID + 4.5), (MID - 4.5, MID)]
        sk.fill_polygon(diamond, INK, alpha=0.6)
        sk.fill_polygon([(MID, MID - 3.2), (MID + 3.2, MID), (MID, MID + 3.2), (MID - 3.2, MID)],
                        (196, 160, 100))
    else:
        sk = plate(False, NAVY_1, NAVY_0, depth=1.2, radius=1.5,
                   light=(34, 42, 62), dark=(8, 10, 16))
    for direction in ports:
        port_arrow(sk, direction)
    return sk.result(opaque=True)


def check_plugs():
    """Each closed-way stud must hide every pixel its arrow changes, on both floors."""
    for marked in (False, True):
        bare = maze_floor(marked, ports=())
        for direction in (4, 5, 6, 7):
            arrow = ImageChops.difference(maze_floor(marked, ports=(direction,)), bare)
            # a change of more than 12 levels would show; the stud must be solid there
            touched = arrow.convert("L").point(lambda v: 255 if v > 12 else 0)
            plug = port_plug(direction).getchannel("A").point(lambda v: 255 if v >= 250 else 0)
            if ImageChops.subtract(touched, plug).getbbox() is not None:
                raise SystemExit("wall%d.png does not cover its arrow" % direction)


WALL_T = 4.0


def wall(side):
    """A thick bright wall along one side: 0 left, 1 right, 2 top, 3 bottom."""
    sk = Sketch(C, C)
    t = WALL_T
    boxes = {0: (0, 0, t, C), 1: (C - t, 0, C, C), 2: (0, 0, C, t), 3: (0, C - t, C, C)}
    # a soft shadow cast on the floor, kept clear of the corners
    shadow = {0: (t, t, t + 1.5, C - t), 1: (C - t - 1.5, t, C - t, C - t),
              2: (t, t, C - t, t + 1.5), 3: (t, C - t - 1.5, C - t, C - t)}
    sk.fill_rect(shadow[side], INK, alpha=0.7)
    box = boxes[side]
    sk.paint(sk.rect_mask(box), sk.vgradient(box, (214, 222, 238), (156, 170, 198))
             if side in (0, 1) else sk.vgradient(box, (228, 234, 246), (138, 152, 182)))
    return sk.result()


def goal():
    """An amber five-pointed star with a dark outline and a faint glow."""
    sk = Sketch(C, C)
    pts = star_points(MID, MID + 0.6, 7.8, 3.4)
    sk.glow(sk.polygon_mask(pts), WARM, 2.0, alpha=0.5)
    sk.paint(sk.line_mask(pts + [pts[0]], 2.0), INK)
    sk.fill_polygon(pts, INK)
    sk.paint(sk.polygon_mask(star_points(MID, MID + 0.6, 6.6, 2.8)),
             sk.vgradient((MID - 8, MID - 8, MID + 8, MID + 8), WARM_HI, WARM))
    return sk.result()


def player():
    """The player: a bright cyan-white ball with a dark ring, 16 px across."""
    sk = Sketch(C, C)
    sk.glow(sk.ellipse_mask(disc(MID, MID, 6.5)), COOL, 2.0, alpha=0.6)
    sphere(sk, MID, MID, 6.4, (40, 150, 200), (235, 250, 255), rim=INK, rim_w=1.2)
    return sk.result()


# --- Peg -------------------------------------------------------------------

def peg_board():
    """The board surface shared by pegs and holes: a raised slate square."""
    return plate(True, (62, 70, 92), (46, 54, 74), depth=1.6, radius=2.5)


def dimple(sk, r=8.0):
    sk.fill_ellipse(disc(MID, MID, r + 1), (92, 104, 130))                # lit lower rim
    sk.fill_ellipse(disc(MID - 0.6, MID - 0.6, r + 0.4), INK)
    sk.paint(sk.ellipse_mask(disc(MID, MID, r)),
             sk.radial((MID + 2, MID + 2.5), r * 1.3, (34, 40, 58), (8, 10, 16)))


def hole():
    sk = peg_board()
    dimple(sk)
    return sk.result(opaque=True)


def peg():
    sk = peg_board()
    dimple(sk)
    sk.fill_ellipse(disc(MID + 1.2, MID + 1.8, 10.5), INK, alpha=0.5)        # shadow
    sphere(sk, MID, MID, 10.0, (176, 98, 20), (255, 226, 150), rim=INK, rim_w=1.1)
    return sk.result(opaque=True)


def empty():
    """Not part of the board: a flat near-black square, no dimple."""
    sk = Sketch(C, C, VOID)
    sk.frame((0, 0, C, C), 1, INK)
    return sk.result(opaque=True)


def selected():
    """A bright cyan ring round the peg plus four corner brackets."""
    sk = Sketch(C, C)
    sk.glow(sk.ellipse_mask(disc(MID, MID, 13.5)), COOL, 1.5, alpha=0.7)
    sk.erase(sk.ellipse_mask(disc(MID, MID, 11.2)))
    sk.ring(disc(MID, MID, 14.0), 3.2, INK)
    sk.ring(disc(MID, MID, 13.3), 1.9, COOL_HI)
    for sx in (-1, 1):
        for sy in (-1, 1):
            cx, cy = MID + sx * 15.2, MID + sy * 15.2
            arm = [(cx - sx * 6, cy), (cx, cy), (cx, cy - sy * 6)]
            sk.stroke(arm, 3.2, INK)
            sk.stroke(arm, 1.6, COOL_HI)
    return sk.result()


# --- Tile ------------------------------------------------------------------
# borders.png piece (col, row): brightness rises with the column (which the
# 3-D game already uses) and the row adds a pattern, so all sixteen differ
# by brightness and shape alone.  The accent tints only add to that.

BORDER_TONES = [
    (44, 50, 68),      # column 0: dark slate
    (62, 108, 134),    # column 1: cool steel-blue
    (190, 148, 84),    # column 2: warm bronze
    (214, 220, 232),   # column 3: bright silver
]
CENTRE_BOX = (8, 8, 28, 28)


BAND_MID = 4.4     # the middle of the visible border band, from the piece's edge


def _pattern_mask(sk, row, ox, oy):
    """Pattern of a border row over one piece at (ox, oy).

    Row 0 is plain, row 1 has bold diagonal stripes, row 2 a chain of dots
    round the band and row 3 a second frame line inside the band.
    """
    m = sk.mask()
    d = ImageDraw.Draw(m)
    if row == 1:
        for k in range(-C, C, 6):
            d.polygon(sk.pts([(ox + k, oy), (ox + k + 2.8, oy), (ox + k + 2.8 + C, oy + C),
                              (ox + k + C, oy + C)]), fill=255)
    elif row == 2:
        steps = 5
        lo, hi = BAND_MID, C - BAND_MID
        for i in range(steps + 1):
            t = lo + (hi - lo) * i / steps
            for x, y in ((t, lo), (t, hi), (lo, t), (hi, t)):
                d.ellipse(sk.box((ox + x - 1.6, oy + y - 1.6, ox + x + 1.6, oy + y + 1.6)),
                          fill=255)
    elif row == 3:
        outer = (ox + BAND_MID - 1.0, oy + BAND_MID - 1.0,
                 ox + C - BAND_MID + 1.0, oy + C - BAND_MID + 1.0)
        inner = (outer[0] + 2.0, outer[1] + 2.0, outer[2] - 2.0, outer[3] - 2.0)
        m = ImageChops.subtract(sk.rect_mask(outer, 3), sk.rect_mask(inner, 2))
    return m


def border_sheet():
    sk = Sketch(4 * C, 4 * C, INK)
    for col, tone in enumerate(BORDER_TONES):
        for row in range(4):
            ox, oy = col * C, row * C
            piece = (ox, oy, ox + C, oy + C)
            bevel(sk, piece, 3, mix(tone, WHITE, 0.08), mix(tone, INK, 0.12),
                  light=mix(tone, WHITE, 0.45), dark=mix(tone, INK, 0.6), depth=1.6)
            band = sk.rect_mask((ox + 2, oy + 2, ox + C - 2, oy + C - 2), 2)
            pat = ImageChops.multiply(_pattern_mask(sk, row, ox, oy), band)
            # the pattern is darker on light tones and lighter on dark ones
            ink = mix(tone, INK, 0.6) if col >= 2 else mix(tone, WHITE, 0.45)
            sk.paint(pat, ink, alpha=0.9)
            # a sunken seat for the centre piece
            cx0, cy0, cx1, cy1 = CENTRE_BOX
            sk.fill_rect((ox + cx0 - 1.5, oy + cy0 - 1.5, ox + cx1 + 1.5, oy + cy1 + 1.5),
                         INK, radius=5)
    return sk.result(opaque=True)


def centre_sheet():
    """Centre piece (col, row) carries the number 1 + col + 4 * row."""
    sk = Sketch(4 * C, 4 * C)
    for col in range(4):
        for row in range(4):
            ox, oy = col * C, row * C
            x0, y0, x1, y1 = CENTRE_BOX
            box = (ox + x0, oy + y0, ox + x1, oy + y1)
            sk.fill_rect(box, INK, radius=4)
            inner = (box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1)
            sk.paint(sk.rect_mask(inner, 3), sk.vgradient(inner, (40, 48, 70), (20, 25, 40)))
            sk.frame(inner, 0.8, STEEL, radius=3, alpha=0.5)
            n = 1 + col + 4 * row
            label(sk, ox + MID, oy + MID, str(n), COND_BOLD, 12.5 if n < 10 else 11.5,
                  fill=TEXT, outline_w=0.0, shadow=None)
    return sk.result()
