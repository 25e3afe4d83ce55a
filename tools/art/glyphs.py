"""The bitmap font: printable ASCII rendered from DejaVu Sans Condensed.

font.png is a 12 x 8 sheet of 21 x 32 cells; character c sits at
x = ((c - 32) % 12) * 21, y = ((c - 32) // 12) * 32.  The game copies only the
leftmost ADVANCE[c] columns of a cell and moves its pen by that much, so each
glyph (with its outline) is squeezed, where needed, to fit that width.
"""

from PIL import Image, ImageDraw, ImageFilter

from palette import COND, COND_BOLD, INK, SANS_BOLD, SS, TEXT, font

CELL_W, CELL_H = 21, 32
COLUMNS, ROWS = 12, 8
FIRST, LAST = 32, 126
BASELINE = 18        # caps and digits stand on row 17 (the row above this line)
CAP_PX = 11.75       # cap height in pixels
LAST_ROW = 23        # no ink at or below this row
FACE = COND_BOLD
# The digits are the whole of BombSquad's counts: taller than the capitals and
# from the wider bold face, squeezed into their advance, so that their strokes
# stay heavy.
DIGIT_FACE = SANS_BOLD
DIGIT_CAP_PX = 14.0
DIGIT_BOLDEN = 3      # widen the digits' strokes by this many supersampled pixels
GAP = 0              # empty columns kept right of the outline (0: the outline is the spacing)

_WIDTHS = {
    3: "'",
    4: " ,.:;[il|",
    5: "!()1I`f",
    6: "Z]jt{}",
    7: "\"$*-567ABCEFGLOTacgnqrs",
    9: "VXx",
    10: "<>",
    11: "%m",
    12: "#M_",
    13: "w",
    14: "W",
    16: "@",
}
ADVANCE = {c: 8 for c in range(FIRST, LAST + 1)}
for _w, _chars in _WIDTHS.items():
    for _ch in _chars:
        ADVANCE[ord(_ch)] = _w


def cell_origin(c):
    i = c - FIRST
    return (i % COLUMNS) * CELL_W, (i // COLUMNS) * CELL_H


def _font_size(face=FACE, cap_px=CAP_PX):
    """Size (on the supersampled canvas) whose capital H is cap_px tall."""
    size = 40
    while True:
        f = font(face, size / SS)
        top = f.getbbox("H", anchor="ls")[1]
        if -top >= cap_px * SS:
            return f
        size += 1


def _core_mask(ch, f, width):
    """Anti-aliased coverage of a glyph squeezed between its outline columns."""
    big_w = 48 * SS
    probe = Image.new("L", (big_w, CELL_H * SS), 0)
    ImageDraw.Draw(probe).text((8 * SS, BASELINE * SS), ch, font=f, fill=255, anchor="ls")
    if ch.isdigit() and DIGIT_BOLDEN:
        probe = probe.filter(ImageFilter.MaxFilter(2 * (DIGIT_BOLDEN // 2) + 1))
    box = probe.getbbox()
    cell = Image.new("L", (width * SS, CELL_H * SS), 0)
    if box is None:
        return cell.resize((width, CELL_H), Image.LANCZOS)
    ink = probe.crop((box[0], 0, box[2], CELL_H * SS))
    room = max(1, width - 2 - GAP) * SS    # outline column left, outline + gap right
    if ink.width > room:
        ink = ink.resize((room, ink.height), Image.LANCZOS)
    # centre narrow glyphs on whole pixels so their stems stay crisp
    x = SS + ((room - ink.width) // (2 * SS)) * SS
    cell.paste(ink, (x, 0))
    small = cell.resize((width, CELL_H), Image.LANCZOS)
    # keep the core strictly inside its columns (LANCZOS may smear a hair)
    keep = Image.new("L", small.size, 0)
    keep.paste(255, (1, 0, 1 + max(1, width - 2 - GAP), LAST_ROW - 1))
    # drop the faint ringing that LANCZOS leaves around strokes
    small = small.point(lambda v: 0 if v < 12 else v)
    return Image.composite(small, keep, keep)


def glyph(ch, f):
    """RGBA image of one glyph, ADVANCE wide: light core, 1 px dark outline."""
    width = ADVANCE[ord(ch)]
    core = _core_mask(ch, f, width)
    ring = core.filter(ImageFilter.MaxFilter(3)).point(lambda v: min(255, int(v * 1.6)))
    out = Image.new("RGBA", core.size, INK + (0,))
    out.putalpha(ring)
    top = Image.new("RGBA", core.size, TEXT + (0,))
    top.putalpha(core)
    return Image.alpha_composite(out, top)


def font_sheet():
    f = _font_size()
    digits = _font_size(DIGIT_FACE, DIGIT_CAP_PX)
    sheet = Image.new("RGBA", (CELL_W * COLUMNS, CELL_H * ROWS), (0, 0, 0, 0))
    for c in range(FIRST, LAST + 1):
        if c == 32:
            continue
        sheet.paste(glyph(chr(c), digits if chr(c).isdigit() else f), cell_origin(c))
    check_sheet(sheet)
    return sheet


def check_sheet(sheet):
    """Every glyph's ink, outline included, stays inside its advance and above LAST_ROW."""
    for c in range(FIRST, LAST + 1):
        x, y = cell_origin(c)
        cell = sheet.crop((x, y, x + CELL_W, y + CELL_H)).getchannel("A")
        box = cell.getbbox()
        if box is None:
            if c != 32:
                raise SystemExit("font: glyph %r is empty" % chr(c))
            continue
        right = ADVANCE[c] if ADVANCE[c] <= 3 else ADVANCE[c] - GAP
        if box[2] > right or box[3] > LAST_ROW:
            raise SystemExit("font: glyph %r ink %r spills out of %d columns"
                             % (chr(c), box, ADVANCE[c]))


def render_line(sheet, text, colour_bg=None):
    """Set a line of text with the sheet exactly as the game does (for previews)."""
    width = sum(ADVANCE[ord(ch)] for ch in text)
    out = Image.new("RGBA", (width, CELL_H), colour_bg or (0, 0, 0, 0))
    pen = 0
    for ch in text:
        w = ADVANCE[ord(ch)]
        x, y = cell_origin(ord(ch))
        out.alpha_composite(sheet.crop((x, y, x + w, y + CELL_H)), (pen, 0))
        pen += w
    return out
