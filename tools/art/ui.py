"""The side panel, its buttons and the label overlays."""

import random

from PIL import ImageChops

from palette import (COOL, COOL_HI, COOL_LO, COND_BOLD, INK, NAVY_0, NAVY_1, SANS,
                     SANS_BOLD, SILVER, SLATE_0, SLATE_1, SLATE_2, STEEL, STEEL_HI, TEXT,
                     WARM, WARM_HI, WARM_LO, Sketch, bevel, label, mix, rgba, tesseract)

PANEL_W, PANEL_H = 200, 600
TEXT_ZONE = (356, 520)  # rows kept plain for the instruction text

# Button places on the panel: (x, y, w, h) -> name of the label.
DIM_BUTTONS = [((2, 2, 64, 64), "2D"), ((68, 2, 64, 64), "3D"), ((134, 2, 64, 64), "4D")]
SET_BUTTONS = [((2, 68, 64, 32), "0"), ((68, 68, 64, 32), "1"), ((134, 68, 64, 32), "2"),
               ((68, 102, 64, 32), "Wrap")]
ACT_BUTTONS = [((36, 180, 128, 64), "New game"), ((36, 250, 128, 64), "Menu")]
HELP_BUTTON = (2, 534, 196, 64)


def brushed(sk, box, seed, strength, skip=None):
    """Faint horizontal streaks of brushed metal over a box."""
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    for _ in range((y1 - y0) * 2):
        y = rnd.uniform(y0, y1)
        if skip and skip[0] <= y <= skip[1]:
            continue
        xa = rnd.uniform(x0 - 40, x1)
        xb = xa + rnd.uniform(20, 160)
        tone = SILVER if rnd.random() < 0.5 else INK
        sk.stroke([(xa, y), (xb, y)], 0.5, tone, alpha=strength * rnd.uniform(0.3, 1.0),
                  round_caps=False)


def groove(sk, y, x0, x1):
    """An engraved horizontal line: dark above, light below."""
    sk.stroke([(x0, y), (x1, y)], 1.0, INK, alpha=0.8, round_caps=False)
    sk.stroke([(x0, y + 1), (x1, y + 1)], 1.0, STEEL, alpha=0.25, round_caps=False)


def panel():
    sk = Sketch(PANEL_W, PANEL_H, NAVY_0)
    full = sk.rect_mask((0, 0, PANEL_W, PANEL_H))
    sk.paint(full, sk.vgradient((0, 0, PANEL_W, PANEL_H), (30, 37, 56), (17, 21, 34)))
    # the text zone is a touch darker and perfectly plain
    zone = (0, TEXT_ZONE[0], PANEL_W, TEXT_ZONE[1])
    sk.paint(sk.rect_mask(zone), NAVY_0, alpha=0.55)
    brushed(sk, (0, 0, PANEL_W, PANEL_H), 11, 0.10, skip=(TEXT_ZONE[0] - 2, TEXT_ZONE[1] + 2))
    groove(sk, TEXT_ZONE[0] - 1, 8, PANEL_W - 8)
    groove(sk, TEXT_ZONE[1], 8, PANEL_W - 8)
    # the seam with the board: a dark line, then a thin cool highlight
    sk.fill_rect((0, 0, 2, PANEL_H), INK)
    sk.fill_rect((2, 0, 3, PANEL_H), COOL_LO, alpha=0.9)
    sk.fill_rect((3, 0, 4, PANEL_H), STEEL, alpha=0.25)
    sk.fill_rect((PANEL_W - 1, 0, PANEL_W, PANEL_H), INK, alpha=0.7)
    return sk.result(opaque=True)


def lamp(sk, cx, cy, r, lit):
    """The small indicator lamp in a button's corner."""
    sk.fill_ellipse((cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), INK)
    if lit:
        halo = sk.ellipse_mask((cx - r, cy - r, cx + r, cy + r))
        sk.glow(halo, WARM, 2.2, alpha=0.9)
        sk.paint(halo, sk.radial((cx - r * 0.3, cy - r * 0.3), r * 1.3, WARM_HI, WARM))
    else:
        sk.paint(sk.ellipse_mask((cx - r, cy - r, cx + r, cy + r)),
                 sk.radial((cx - r * 0.3, cy - r * 0.3), r * 1.3, SLATE_1, NAVY_0))


def button(w, h, on):
    """Off: raised slate plate.  On: pressed-in, brighter face, amber rim, lit lamp.

    The plate sits in a dark socket that fills its whole rectangle, so the
    image is opaque: the game draws Off straight over On and back, and any
    see-through corner would keep the other state's pixels."""
    sk = Sketch(w, h, INK)
    radius = 7 if h >= 64 else 6
    box = (0, 0, w, h)
    if on:
        face = bevel(sk, box, radius, (116, 138, 174), (84, 102, 136),
                     light=(170, 186, 214), dark=(20, 26, 40), depth=2.5, inset=True)
        # bright amber rim just inside the outline, with a soft inner glow
        rim = (1, 1, w - 1, h - 1)
        sk.frame(rim, 1.4, WARM, radius - 1)
        inner = ImageChops.subtract(sk.rect_mask(rim, radius - 1),
                                    sk.rect_mask((3, 3, w - 3, h - 3), radius - 3))
        sk.glow(inner, WARM, 2.5, alpha=0.55)
        # a sheen across the upper face
        fx0, fy0, fx1, fy1 = face
        sk.fill_rect((fx0 + 2, fy0 + 1, fx1 - 2, fy0 + (fy1 - fy0) * 0.45), (255, 255, 255),
                     radius=max(1, radius - 4), alpha=0.07)
    else:
        face = bevel(sk, box, radius, (72, 84, 112), (42, 50, 72),
                     light=(138, 152, 180), dark=(16, 20, 32), depth=2.0)
        fx0, fy0, fx1, fy1 = face
        sk.fill_rect((fx0 + 2, fy0 + 1, fx1 - 2, fy0 + (fy1 - fy0) * 0.45), (255, 255, 255),
                     radius=max(1, radius - 4), alpha=0.06)
    if h < 64:
        lamp(sk, 6.8, 6.8, 2.1, on)
    else:
        lamp(sk, 8, 8, 2.8, on)
    return sk.result(opaque=True)


def button_label(sk, place, text, size, path=SANS_BOLD):
    x, y, w, h = place
    label(sk, x + w / 2, y + h / 2, text, path, size)


def caption(sk, cx, cy, text, size=11.5, fill=STEEL_HI):
    label(sk, cx, cy, text, SANS_BOLD, size, fill=fill, outline_w=1.2, shadow=None)


def title(sk, cx, cy, size, spacing):
    """'ZENDREL' in spaced amber capitals with hairlines to either side."""
    letters = "ZENDREL"
    from palette import text_width
    widths = [text_width(c, SANS_BOLD, size) for c in letters]
    total = sum(widths) + spacing * (len(letters) - 1)
    x = cx - total / 2
    for c, wdt in zip(letters, widths):
        label(sk, x + wdt / 2, cy, c, SANS_BOLD, size, fill=WARM, outline_w=1.4)
        x += wdt + spacing
    return total


def overlay():
    sk = Sketch(PANEL_W, PANEL_H)
    for place, text in DIM_BUTTONS:
        button_label(sk, place, text, 22)
    for place, text in SET_BUTTONS:
        button_label(sk, place, text, 14 if text == "Wrap" else 17)
    for place, text in ACT_BUTTONS:
        button_label(sk, place, text, 17)
    button_label(sk, HELP_BUTTON, "Help", 22)
    # the caption beside the level buttons, and a little 4-cube on the other side
    caption(sk, 34, 118, "Level")
    sk.stroke([(12, 108), (12, 104), (56, 104), (56, 108)], 1.0, STEEL, alpha=0.6,
              round_caps=False)
    emblem(sk, 166, 118, 15, line=0.7, corners=False)
    # the collection's name in the free band above the big buttons
    width = title(sk, 100, 158, 17, 4)
    for sx in (-1, 1):
        xa = 100 + sx * (width / 2 + 6)
        sk.stroke([(xa, 158), (xa + sx * 18, 158)], 1.0, WARM_LO, round_caps=False)
    return sk.result()


def emblem(sk, cx, cy, size, alpha=1.0, line=0.9, corners=True):
    """A small wireframe 4-cube: cool edges, warm corners."""
    pts, edges = tesseract(cx, cy, size)
    for i, j in edges:
        sk.stroke([pts[i], pts[j]], line + 1.2, INK, alpha=0.6 * alpha)
    for i, j in edges:
        sk.stroke([pts[i], pts[j]], line, COOL, alpha=alpha)
    for x, y in pts if corners else ():
        r = line * 1.1
        sk.fill_ellipse((x - r, y - r, x + r, y + r), WARM_HI, alpha=alpha)


def menu_overlay():
    sk = Sketch(PANEL_W, PANEL_H)
    # a large 4-cube as the centrepiece, in a glow laid under everything
    clear = rgba(COOL_LO, 0)
    sk.lay_wash(sk.rect_mask((0, 0, PANEL_W, PANEL_H)), (100, 210), 1, clear, clear)
    halo = sk.ellipse_mask((40, 150, 160, 270))
    sk.wash.add_glow((100, 210), sk.glow_knots(halo, 18, (100, 210), (0, 35, 55, 70, 85, 100)), COOL_LO, 0.6)
    title(sk, 100, 44, 25, 3)
    label(sk, 100, 76, "a hypercube", SANS, 13, fill=STEEL_HI, outline_w=1.2, shadow=None)
    label(sk, 100, 94, "puzzle collection", SANS, 13, fill=STEEL_HI, outline_w=1.2, shadow=None)
    emblem(sk, 100, 212, 44, line=1.3)
    groove(sk, 300, 24, PANEL_W - 24)
    label(sk, 100, 330, "Choose a game", SANS_BOLD, 15, fill=TEXT)
    button_label(sk, HELP_BUTTON, "Quit", 22)
    return sk.result()
