"""The application icon at every hicolor size: a Z of lit FlipFlop lamps.

The icon is the menu logos' steel frame round a dark well holding a 4 x 4
block of the board's own lamp cells, lit in the shape of a Z. Each size is
drawn on its own so that the cells sit on whole pixels; from 32 px up they are
the real 36 px cells resized, below that a lamp is a plain amber square or
a dark one, which is all a few pixels can hold.
"""

from functools import lru_cache

from PIL import Image

import cells
from palette import INK, NAVY_0, NAVY_1, SLATE_0, WARM, WARM_HI, Sketch, bevel, mix

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The sizes phones ask a web app for: 180 for an iPhone's home screen, 192
# and 512 for Android's (web/zendrel.webmanifest).
WEB_SIZES = (180, 192, 512)

# The lit lamps, row by row: a Z.
LIT = ("####",
       "..#.",
       ".#..",
       "####")

# Sizes from which the real cell art is legible.
REAL_CELLS_FROM = 32


@lru_cache(maxsize=None)
def lamp(lit, side):
    """A lamp cell at `side` px: the game's own art, shrunk in one step."""
    art = cells.lamp_on() if lit else cells.lamp_off()
    return art.convert("RGBA").resize((side, side), Image.LANCZOS)


# Below REAL_CELLS_FROM the cell pitch is chosen by eye: a lamp of two or three
# pixels with one dark pixel after it.
SMALL_PITCH = {16: 3, 22: 4, 24: 4}


def geometry(size):
    """(frame radius, frame rim, cell side, board's top-left corner) for a size.

    The board is centred and its cells are whole pixels, so the frame's rim
    takes whatever the cells leave over.
    """
    rim = max(1.0, size * 0.07)
    side = SMALL_PITCH.get(size) or int((size - 2 * rim - 2) // 4)
    corner = (size - 4 * side) // 2
    return max(2.0, size * 0.16), rim, side, corner


def draw(size):
    """One icon, `size` px square, transparent round the frame's rounded corners."""
    if size < REAL_CELLS_FROM:
        return draw_small(size)
    radius, rim, side, corner = geometry(size)
    sk = Sketch(size, size)
    # the steel frame of the menu logos, its bevel in proportion
    bevel(sk, (0, 0, size, size), radius, (104, 118, 146), (62, 72, 96),
          light=(176, 190, 214), dark=(22, 26, 40), depth=max(1.0, size / 96),
          outline_w=max(1.0, size / 128))
    well = (corner - 1, corner - 1, size - corner + 1, size - corner + 1)
    sk.fill_rect(well, INK, radius=max(1.0, radius - rim))
    sk.paint(sk.rect_mask((corner, corner, size - corner, size - corner)),
             sk.radial((size / 2, size / 3), size * 0.8, mix(NAVY_1, WARM, 0.12), NAVY_0))
    im = sk.result()
    for y, row in enumerate(LIT):
        for x, ch in enumerate(row):
            im.alpha_composite(lamp(ch == "#", side), (corner + x * side, corner + y * side))
    return im


def draw_small(size):
    """The lamps reduced to what a few pixels hold, on whole pixels: a square of
    light or of slate per cell with a pixel of dark round each, like the cells'
    own rims, in a flat steel frame (a bevel would be a blur of half pixels)."""
    radius, _, pitch, _ = geometry(size)
    board = 4 * pitch + 1
    start = (size - board) // 2
    sk = Sketch(size, size)
    if size - board >= 4:
        sk.fill_rect((0, 0, size, size), INK, radius)
        sk.fill_rect((1, 1, size - 1, size - 1), (84, 96, 122), radius - 1)
    else:
        sk.fill_rect((0, 0, size, size), (84, 96, 122), radius)
    sk.fill_rect((start, start, start + board, start + board), INK)
    for y, row in enumerate(LIT):
        for x, ch in enumerate(row):
            x0, y0 = start + 1 + x * pitch, start + 1 + y * pitch
            sk.fill_rect((x0, y0, x0 + pitch - 1, y0 + pitch - 1),
                         mix(WARM, WARM_HI, 0.3) if ch == "#" else SLATE_0)
    return sk.result()


def images():
    """(file name under icons/, drawing function, size) for every size."""
    for size in SIZES + WEB_SIZES:
        yield "icons/zendrel-%d.png" % size, lambda s=size: draw(s), size
