"""The end-of-game banners shown over the middle of the board."""

from PIL import ImageChops, ImageDraw

from palette import (INK, NAVY_0, NAVY_1, SANS, SANS_BOLD, STEEL_HI, TEXT, WARM, WARM_HI,
                     WARM_LO, WHITE, Sketch, bevel, burst_points, label, mix, star_points)

BANNER_W, BANNER_H = 400, 200
RADIUS = 18
RIM = 10          # width of the metal frame


def banner_base(inner_glow):
    """Rounded, transparent-cornered plate: steel frame round a dark well."""
    sk = Sketch(BANNER_W, BANNER_H)
    box = (0, 0, BANNER_W, BANNER_H)
    bevel(sk, box, RADIUS, (132, 146, 174), (72, 84, 110), light=(206, 216, 234),
          dark=(24, 28, 42), depth=2.5, outline_w=1.5)
    well = (RIM, RIM, BANNER_W - RIM, BANNER_H - RIM)
    sk.fill_rect((well[0] - 2, well[1] - 2, well[2] + 2, well[3] + 2), INK, radius=RADIUS - RIM + 2)
    sk.lay_wash(sk.rect_mask(well, RADIUS - RIM), (110, 100), 240, mix(NAVY_1, inner_glow, 0.35),
                NAVY_0)
    return sk, well


def hazard_frame(sk, well):
    """Amber and black diagonal stripes over the frame: the 'danger' border."""
    x0, y0, x1, y1 = well
    band = ImageChops.subtract(sk.rect_mask((3, 3, BANNER_W - 3, BANNER_H - 3), RADIUS - 2),
                               sk.rect_mask((x0 - 2, y0 - 2, x1 + 2, y1 + 2), RADIUS - RIM + 2))
    stripes = sk.mask()
    d = ImageDraw.Draw(stripes)
    for k in range(-BANNER_H, BANNER_W + BANNER_H, 16):
        d.polygon(sk.pts([(k, 0), (k + 8, 0), (k + 8 - BANNER_H, BANNER_H), (k - BANNER_H, BANNER_H)]),
                  fill=255)
    sk.paint(band, INK)
    sk.paint(ImageChops.multiply(band, stripes), WARM)


def victory():
    sk, well = banner_base(WARM)
    sk.frame((well[0] - 1, well[1] - 1, well[2] + 1, well[3] + 1), 2.0, WARM, radius=RADIUS - RIM + 1)
    cx, cy = 92, 100
    star = star_points(cx, cy, 56, 24)
    sk.wash.add_glow((cx, cy), sk.glow_knots(sk.polygon_mask(star), 10, (cx, cy), (0, 20, 35, 50, 70)), WARM, 1.0)
    sk.paint(sk.line_mask(star + [star[0]], 4.0), INK)
    sk.fill_polygon(star, INK)
    inner = star_points(cx, cy, 51, 21.5)
    sk.paint(sk.polygon_mask(inner), sk.radial((cx - 8, cy - 14), 60, (255, 246, 214), WARM))
    # a check mark in the star's heart
    tick = [(cx - 14, cy + 1), (cx - 4, cy + 11), (cx + 15, cy - 11)]
    sk.stroke(tick, 9.0, INK)
    sk.stroke(tick, 5.0, WHITE)
    # sparkles
    for sx, sy, r in ((360, 40, 7), (178, 36, 5), (352, 160, 5)):
        sk.fill_polygon(star_points(sx, sy, r, r * 0.3, n=4), WARM_HI)
    label(sk, 268, 88, "Solved!", SANS_BOLD, 46, fill=WARM_HI, outline_w=3.0, shadow=(0, 3))
    label(sk, 268, 142, "Well done", SANS, 22, fill=TEXT, outline_w=2.0, shadow=(0, 2))
    return sk.result()


# fixed ray lengths for the explosion, so it looks ragged but never changes
JAGGED = (1.0, 0.95, 0.82, 1.0, 1.08, 0.9, 0.93, 1.0, 0.86, 1.04, 1.0, 0.9, 1.1, 0.94)


def defeat():
    sk, well = banner_base((200, 70, 40))
    hazard_frame(sk, well)
    cx, cy = 94, 100
    outer = burst_points(cx, cy, 60, 36, n=14, jitter=JAGGED)
    sk.wash.add_glow((cx, cy), sk.glow_knots(sk.polygon_mask(outer), 10, (cx, cy), (0, 25, 40, 55, 75)), WARM, 0.9)
    sk.paint(sk.line_mask(outer + [outer[0]], 4.0), INK)
    sk.fill_polygon(outer, INK)
    sk.fill_polygon(burst_points(cx, cy, 55, 32.5, n=14, jitter=JAGGED), (226, 104, 34))
    sk.fill_polygon(burst_points(cx, cy, 40, 24, n=14, rot=-77, jitter=JAGGED[::-1]), WARM)
    sk.fill_polygon(burst_points(cx, cy, 24, 14, n=10, rot=-90, jitter=JAGGED), WARM_HI)
    sk.fill_ellipse((cx - 8, cy - 8, cx + 8, cy + 8), WHITE)
    label(sk, 270, 88, "Boom!", SANS_BOLD, 50, fill=TEXT, outline_w=3.0, shadow=(0, 3))
    label(sk, 270, 142, "Defeat", SANS, 22, fill=STEEL_HI, outline_w=2.0, shadow=(0, 2))
    return sk.result()
