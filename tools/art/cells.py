"""The 36x36 board cells of every game, and the two tile sheets.

Cells touch their neighbours, so each one carries its own dark rim.
"""

from PIL import Image, ImageChops, ImageDraw

from palette import (COND_BOLD, SANS_BOLD, COOL, COOL_HI, COOL_LO, INK, NAVY_0, NAVY_1, SILVER,
                     SLATE_0, SLATE_1, SLATE_2, STEEL, STEEL_HI, TEXT, VOID, WARM, WARM_HI,
                     WARM_LO, WHITE, SS, Sketch, bevel, label, mix, star_points)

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
# A way to the same cell of the next block is an arrow pointing out of the
# cell, one per direction: 4 = left, 5 = right, 6 = up, 7 = down. The floor
# carries all four; the image of a closed way (wall4..wall7) is an opaque copy
# of the bare floor over its arrow's place, so a cell shows an arrow only for
# a way that is open and a 2-D cell shows none. The arrows' places are the
# same on both floors and stay clear of the goal and the player, which sit
# inside them.

PORT_TIP, PORT_BACK, PORT_HALF = 6.4, 11.0, 4.4
PORT_COLOUR = (96, 204, 244)
# Each closed way's image covers along 5..13 px from its side, across 12..24:
# whole pixels, so that it copies the floor exactly.
PLUG_ALONG, PLUG_ACROSS = (5, 13), (12, 24)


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
    sk.fill_polygon([f(tip - 1.2, 0), f(back + 0.8, -half - 1.3), f(back + 0.8, half + 1.3)], INK)
    sk.fill_polygon([f(tip, 0), f(back, -half), f(back, half)], PORT_COLOUR)
    sk.fill_polygon([f(tip + 0.9, 0), f(back - 0.6, -half + 1.2), f(back - 0.6, -0.3)],
                    COOL_HI, alpha=0.6)


def plug_box(direction):
    """The closed way's rectangle in whole pixels: x0, y0, x1, y1 (exclusive)."""
    (a0, a1), (b0, b1) = PLUG_ALONG, PLUG_ACROSS
    return {4: (a0, b0, a1, b1), 5: (C - a1, b0, C - a0, b1),
            6: (b0, a0, b1, a1), 7: (b0, C - a1, b1, C - a0)}[direction]


def plug_mask(direction):
    """Where a closed way covers: its arrow's place."""
    m = Image.new("L", (C, C), 0)
    m.paste(255, plug_box(direction))
    return m


def port_plug(direction):
    """The closed way: the bare floor over the arrow's place, opaque, nothing else."""
    out = maze_floor(False, ports=()).convert("RGBA")
    out.putalpha(plug_mask(direction))
    return out


def maze_floor(marked, ports=(4, 5, 6, 7)):
    """Floor: unwalked is dark and plain; walked has lit corners and a trail stud.

    Both are the bare floor where the arrows go: each arrow's place is cut from
    the bare floor drawn with that arrow alone, so nothing else reaches in."""
    def bare():
        return plate(False, NAVY_1, NAVY_0, depth=1.2, radius=1.5,
                     light=(34, 42, 62), dark=(8, 10, 16))
    sk = bare()
    if marked:
        # four lit pads in the corners, clear of the arrows' places
        for x, y in ((2.5, 2.5), (C - 11.5, 2.5), (2.5, C - 11.5), (C - 11.5, C - 11.5)):
            sk.fill_rect((x, y, x + 9, y + 9), (84, 96, 124), radius=2)
        diamond = [(MID, MID - 4.8), (MID + 4.8, MID), (MID, MID + 4.8), (MID - 4.8, MID)]
        sk.fill_polygon(diamond, INK, alpha=0.7)
        sk.fill_polygon([(MID, MID - 3.6), (MID + 3.6, MID), (MID, MID + 3.6), (MID - 3.6, MID)],
                        (214, 176, 110))
    out = sk.result(opaque=True)
    for direction in (4, 5, 6, 7):
        place = bare()
        if direction in ports:
            port_arrow(place, direction)
        box = plug_box(direction)
        out.paste(place.result(opaque=True).crop(box), box[:2])
    return out


def check_plugs():
    """A closed way must look exactly like a floor drawn without its arrow, on
    both floors, and the floors must agree wherever a closed way covers them."""
    for marked in (False, True):
        for direction in (4, 5, 6, 7):
            others = tuple(d for d in (4, 5, 6, 7) if d != direction)
            shut = maze_floor(marked).convert("RGBA")
            shut.alpha_composite(port_plug(direction))
            diff = ImageChops.difference(shut.convert("RGB"), maze_floor(marked, ports=others))
            if max(hi for _, hi in diff.getextrema()) > 2:
                raise SystemExit("wall%d.png does not hide its arrow on the %s floor"
                                 % (direction, "walked" if marked else "unwalked"))
    # The goal is drawn before the closed ways and must show whole under them.
    star = goal().getchannel("A")
    for direction in (4, 5, 6, 7):
        covered = ImageChops.multiply(star, plug_mask(direction))
        if covered.getextrema()[1] > 0:
            raise SystemExit("wall%d.png covers part of goal.png" % direction)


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
    """The goal: a dark five-pointed star on an amber coin with a dark rim.

    It fits between the arrows' backs (10 px square), which the closed ways
    never cover. In grey and at half size it reads as a bright ring round a
    dark middle, where an arrow and the trail's stud are solid bright shapes
    and the player a bright ball."""
    sk = Sketch(C, C)
    sk.fill_ellipse(disc(MID, MID, 5.0), INK)
    sk.paint(sk.ellipse_mask(disc(MID, MID, 4.2)),
             sk.vgradient((MID - 5, MID - 5, MID + 5, MID + 5), WARM_HI, WARM))
    sk.fill_polygon(star_points(MID, MID + 0.3, 3.4, 1.45), INK)
    return sk.result()


def player():
    """The player: a bright cyan-white ball with a dark ring, 13 px across, small
    enough to leave the arrows of its cell in sight."""
    sk = Sketch(C, C)
    sk.glow(sk.ellipse_mask(disc(MID, MID, 5.4)), COOL, 1.0, alpha=0.5)
    sphere(sk, MID, MID, 5.3, (40, 150, 200), (235, 250, 255), rim=INK, rim_w=1.1)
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
# borders.png piece (col, row) says which block a tile belongs to, the way
# the 4-D board lays the blocks out: the column by the band's brightness, in
# four steps far apart, and the row by a shape cut into the band in black:
# none, the four corners (large enough to cut the band into four bars),
# diagonal stripes, the middle of each side. The shapes are solid and large
# so that they still read at half size, and the hues of the palette only add
# to the brightness.
#
# The screen shows every colour through a gamma ramp of 1.6, which lifts the
# dark end and squeezes the light one, so the steps are spaced as shown: CIE
# lightness about 36, 58, 79 and 100 through the ramp (18, 42, 69 and 100 as
# drawn). The darkest band stays well above the black of its shapes.
BORDER_TONES = [
    (37, 43, 62),      # column 0: slate
    (48, 104, 137),    # column 1: steel-blue
    (210, 160, 86),    # column 2: bronze
    (254, 255, 255),   # column 3: silver-white
]
CENTRE_BOX = (7, 7, 29, 29)
BAND = 6.5         # the band's width from the piece's edge to the centre's seat


def _pattern_mask(sk, row, ox, oy):
    """The shape of a border row over one piece at (ox, oy)."""
    m = sk.mask()
    d = ImageDraw.Draw(m)
    if row == 1:
        k = 10.5
        for x, y in ((0, 0), (C - k, 0), (0, C - k), (C - k, C - k)):
            d.rectangle(sk.box((ox + x, oy + y, ox + x + k, oy + y + k)), fill=255)
    elif row == 2:
        for k in range(-C, C, 7):
            d.polygon(sk.pts([(ox + k, oy), (ox + k + 2.8, oy), (ox + k + 2.8 + C, oy + C),
                              (ox + k + C, oy + C)]), fill=255)
    elif row == 3:
        a, b = MID - 4.5, MID + 4.5
        for box in ((a, 0, b, C), (0, a, C, b)):
            d.rectangle(sk.box((ox + box[0], oy + box[1], ox + box[2], oy + box[3])), fill=255)
    return m


def border_sheet():
    sk = Sketch(4 * C, 4 * C, INK)
    for col, tone in enumerate(BORDER_TONES):
        for row in range(4):
            ox, oy = col * C, row * C
            piece = (ox, oy, ox + C, oy + C)
            bevel(sk, piece, 3, mix(tone, WHITE, 0.10), mix(tone, INK, 0.10),
                  light=mix(tone, WHITE, 0.45), dark=mix(tone, INK, 0.5), depth=1.2)
            band = sk.rect_mask((ox + 1.5, oy + 1.5, ox + C - 1.5, oy + C - 1.5), 2)
            pat = ImageChops.multiply(_pattern_mask(sk, row, ox, oy), band)
            sk.paint(pat, INK, alpha=0.92)
            # a sunken seat for the centre piece
            cx0, cy0, cx1, cy1 = CENTRE_BOX
            sk.fill_rect((ox + cx0 - 1, oy + cy0 - 1, ox + cx1 + 1, oy + cy1 + 1), INK, radius=4)
    return sk.result(opaque=True)


def centre_sheet():
    """Centre piece (col, row) carries the number 1 + col + 4 * row, large and heavy."""
    sk = Sketch(4 * C, 4 * C)
    for col in range(4):
        for row in range(4):
            ox, oy = col * C, row * C
            x0, y0, x1, y1 = CENTRE_BOX
            box = (ox + x0, oy + y0, ox + x1, oy + y1)
            sk.fill_rect(box, INK, radius=4)
            inner = (box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1)
            sk.paint(sk.rect_mask(inner, 3), sk.vgradient(inner, (30, 36, 54), (16, 20, 32)))
            n = 1 + col + 4 * row
            label(sk, ox + MID, oy + MID, str(n), SANS_BOLD if n < 10 else COND_BOLD, 15.5,
                  fill=WHITE, outline_w=0.0, shadow=None)
    return sk.result()
