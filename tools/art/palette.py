"""Zendrel's one palette and the shared drawing helpers.

Everything is drawn on a canvas SS times larger than the final image and
shrunk with LANCZOS at the end, which gives clean anti-aliased edges.
Coordinates given to the helpers are always in final (1x) pixels; they may be
fractional.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageMath

SS = 4  # supersampling factor

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
SANS = FONT_DIR + "DejaVuSans.ttf"
SANS_BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
COND = FONT_DIR + "DejaVuSansCondensed.ttf"
COND_BOLD = FONT_DIR + "DejaVuSansCondensed-Bold.ttf"

# --- the palette -----------------------------------------------------------
# Deep navy / slate metal with one warm accent (amber) and one cool accent
# (cyan).  States always differ in brightness and shape as well as hue.
INK = (6, 8, 14)             # outlines, deepest shadow
VOID = (10, 12, 20)          # "nothing here" (peg empty cell)
NAVY_0 = (15, 19, 32)        # darkest surfaces
NAVY_1 = (22, 28, 46)
SLATE_0 = (32, 40, 60)
SLATE_1 = (47, 57, 82)
SLATE_2 = (68, 80, 108)
STEEL = (108, 122, 150)
STEEL_HI = (164, 178, 204)
SILVER = (214, 222, 236)
TEXT = (242, 238, 228)       # warm white for lettering
WARM = (255, 176, 58)        # amber accent
WARM_HI = (255, 226, 160)
WARM_LO = (148, 86, 18)
COOL = (78, 196, 236)        # cyan accent
COOL_HI = (190, 240, 255)
COOL_LO = (28, 86, 118)
WHITE = (255, 255, 255)


def rgba(colour, alpha=255):
    """Return an RGBA tuple from an RGB(A) colour, replacing its alpha."""
    return tuple(colour[:3]) + (alpha,)


def mix(a, b, t):
    """Linear blend of two colours, t=0 gives a, t=1 gives b."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def font(path, size_1x):
    """A TrueType font sized for the supersampled canvas."""
    return ImageFont.truetype(path, int(round(size_1x * SS)))


class Sketch:
    """An RGBA drawing surface at SS times the final size."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), rgba(bg, bg[3] if len(bg) > 3 else 255))
        self.wash = None  # the Wash laid under the drawing, if any: see lay_wash

    # -- coordinate helpers
    @staticmethod
    def box(b):
        x0, y0, x1, y1 = b
        return [x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1]

    @staticmethod
    def pts(points):
        return [(x * SS, y * SS) for x, y in points]

    def mask(self):
        """A blank full-size L mask to draw shapes into."""
        return Image.new("L", self.img.size, 0)

    # -- shape masks (1x coordinates, box = x0, y0, x1, y1 exclusive end)
    def rect_mask(self, b, radius=0):
        m = self.mask()
        d = ImageDraw.Draw(m)
        if radius > 0:
            d.rounded_rectangle(self.box(b), radius * SS, fill=255)
        else:
            d.rectangle(self.box(b), fill=255)
        return m

    def ellipse_mask(self, b):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self.box(b), fill=255)
        return m

    def polygon_mask(self, points):
        m = self.mask()
        ImageDraw.Draw(m).polygon(self.pts(points), fill=255)
        return m

    def line_mask(self, points, width, round_caps=True):
        m = self.mask()
        d = ImageDraw.Draw(m)
        p = self.pts(points)
        d.line(p, fill=255, width=max(1, int(round(width * SS))), joint="curve")
        if round_caps:
            r = width * SS / 2
            for x, y in (p[0], p[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return m

    # -- painting
    def paint(self, mask, fill, alpha=1.0):
        """Composite a colour or an RGBA image through an L mask."""
        if isinstance(fill, Image.Image):
            layer = fill.copy()
        else:
            layer = Image.new("RGBA", self.img.size, rgba(fill))
        a = layer.getchannel("A")
        a = ImageChops.multiply(a, mask)
        if alpha < 1.0:
            a = a.point(lambda v: int(v * alpha))
        layer.putalpha(a)
        self.img = Image.alpha_composite(self.img, layer)

    def vgradient(self, b, top, bottom):
        """A full-size RGBA image holding a vertical gradient over box b."""
        x0, y0, x1, y1 = [int(round(v * SS)) for v in b]
        g = Image.linear_gradient("L").resize((max(1, x1 - x0), max(1, y1 - y0)))
        part = Image.composite(Image.new("RGBA", g.size, rgba(bottom)),
                               Image.new("RGBA", g.size, rgba(top)), g)
        full = Image.new("RGBA", self.img.size, rgba(bottom))
        if y0 > 0:
            full.paste(rgba(top), (0, 0, self.img.width, y0))
        full.paste(part, (x0, y0))
        return full

    def radial(self, centre, r, inner, outer, power=1.0):
        """A full-size RGBA image: inner colour at centre fading to outer at r."""
        cx, cy = centre[0] * SS, centre[1] * SS
        rr = r * SS
        # radial_gradient reaches 255 at the corners (distance 181); rescale so
        # that it reaches 255 at distance 128, the middle of each side.
        g = Image.radial_gradient("L").point(lambda v: min(255, int(v * 181.02 / 128)))
        if power != 1.0:
            g = g.point(lambda v: int(255 * (v / 255.0) ** power))
        size = max(2, int(round(rr)))
        g = g.resize((size * 2, size * 2), Image.BICUBIC)
        full_mask = Image.new("L", self.img.size, 255)
        full_mask.paste(g, (int(cx - size), int(cy - size)))
        return Image.composite(Image.new("RGBA", self.img.size, rgba(outer)),
                               Image.new("RGBA", self.img.size, rgba(inner)), full_mask)

    def lay_wash(self, mask, centre, r, inner, outer):
        """Lay a round wash through a mask, under everything drawn after it
        (see Wash); its lines are added with add_line. One to a picture."""
        if self.wash is not None:
            raise ValueError("one wash to a picture")
        self.wash = Wash(self, mask, centre, r, inner, outer)
        self.img = Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def glow_knots(self, mask, blur, centre, radii):
        """The knots of a round glow (Wash.add_glow) that stands for the glow
        of a shape: at each radius, the share of the shape blurred by `blur`
        px on average round the centre; none at the last radius."""
        shrunk = mask.filter(ImageFilter.GaussianBlur(blur * SS)).resize((self.w, self.h), Image.BOX)
        cx, cy = centre
        def share(r):
            angles = [2 * math.pi * k / 72 for k in range(72)]
            points = [(int(cx + r * math.cos(a)), int(cy + r * math.sin(a))) for a in angles]
            inside = [shrunk.getpixel(p) / 255.0 for p in points if 0 <= p[0] < self.w and 0 <= p[1] < self.h]
            return sum(inside) / len(inside)
        return [(r, share(r)) for r in radii[:-1]] + [(radii[-1], 0.0)]

    def fill_rect(self, b, fill, radius=0, alpha=1.0):
        self.paint(self.rect_mask(b, radius), fill, alpha)

    def fill_ellipse(self, b, fill, alpha=1.0):
        self.paint(self.ellipse_mask(b), fill, alpha)

    def fill_polygon(self, points, fill, alpha=1.0):
        self.paint(self.polygon_mask(points), fill, alpha)

    def stroke(self, points, width, fill, alpha=1.0, round_caps=True):
        self.paint(self.line_mask(points, width, round_caps), fill, alpha)

    def ring(self, b, width, fill, alpha=1.0):
        x0, y0, x1, y1 = b
        m = ImageChops.subtract(self.ellipse_mask(b),
                                self.ellipse_mask((x0 + width, y0 + width, x1 - width, y1 - width)))
        self.paint(m, fill, alpha)

    def frame(self, b, width, fill, radius=0, alpha=1.0):
        """A rectangular (optionally rounded) band just inside box b."""
        x0, y0, x1, y1 = b
        m = ImageChops.subtract(self.rect_mask(b, radius),
                                self.rect_mask((x0 + width, y0 + width, x1 - width, y1 - width),
                                               max(0, radius - width)))
        self.paint(m, fill, alpha)

    def erase(self, mask):
        """Make the canvas transparent where the mask is set."""
        self.img.putalpha(ImageChops.subtract(self.img.getchannel("A"), mask))

    def glow(self, mask, fill, blur, alpha=1.0):
        """A soft halo: the mask blurred by `blur` 1x pixels."""
        self.paint(mask.filter(ImageFilter.GaussianBlur(blur * SS)), fill, alpha)

    def text(self, xy, s, path, size, fill, outline=INK, outline_w=0.0, anchor="ms",
             shadow=None, alpha=1.0):
        """Draw text; xy in 1x pixels; optional outline and (dx, dy) shadow."""
        f = font(path, size)
        x, y = xy[0] * SS, xy[1] * SS
        sw = int(round(outline_w * SS))
        if shadow is not None:
            m = self.mask()
            ImageDraw.Draw(m).text((x + shadow[0] * SS, y + shadow[1] * SS), s, font=f,
                                   fill=255, anchor=anchor, stroke_width=sw, stroke_fill=255)
            self.paint(m.filter(ImageFilter.GaussianBlur(SS * 0.6)), INK, 0.8 * alpha)
        if sw:
            m = self.mask()
            ImageDraw.Draw(m).text((x, y), s, font=f, fill=255, anchor=anchor,
                                   stroke_width=sw, stroke_fill=255)
            self.paint(m, outline, alpha)
        m = self.mask()
        ImageDraw.Draw(m).text((x, y), s, font=f, fill=255, anchor=anchor)
        self.paint(m, fill, alpha)

    def paste(self, other, xy):
        """Composite another Sketch (same SS) at 1x position xy."""
        self.img.alpha_composite(other.img, (int(round(xy[0] * SS)), int(round(xy[1] * SS))))

    def paste_image(self, im, xy, scale=1.0):
        """Composite a finished 1x image, scaled up to the canvas, at 1x xy."""
        im = im.convert("RGBA")
        w, h = int(round(im.width * scale * SS)), int(round(im.height * scale * SS))
        big = im.resize((w, h), Image.LANCZOS)
        self.img.alpha_composite(big, (int(round(xy[0] * SS)), int(round(xy[1] * SS))))

    def result(self, opaque=False):
        """Shrink to the final size: LANCZOS for crisp colour; the coverage (alpha)
        is box-averaged so that no faint ringing halo surrounds shapes."""
        if self.wash is not None:
            return self.result_on_wash(opaque)
        return shrink(self.img, self.w, self.h, opaque)

    def result_on_wash(self, opaque):
        """The picture shrunk in its three layers and put together at the final
        size: what lies beneath the wash, the wash through its mask, and what
        was drawn over it. Where nothing drawn over it comes near, the wash is
        exactly its own."""
        size = (self.w, self.h)
        wash = self.wash
        under = list(shrink(wash.beneath, self.w, self.h, False).getdata())
        through = [v / 255.0 for v in wash.mask.resize(size, Image.BOX).getdata()]
        over_a, over_box, over_p = shrunk_planes(self.img, size)
        out = []
        for i, (r, g, b, a) in enumerate(under):
            x, y = i % self.w, i // self.w
            m, a = through[i], a / 255.0
            la = over_a[i]
            laid = wash.at(x, y)
            cover = m * min(255, max(0, laid[3])) / 255.0
            mid_a = cover + (1 - m) * a
            colour = [over_p[k][i] + (1 - la) * (cover * laid[k] + (1 - m) * a * c)
                      for k, c in enumerate((r, g, b))]
            shown = la + (1 - la) * mid_a
            alpha = over_box[i] + (1 - over_box[i]) * mid_a
            out.append(pixel(colour, shown, alpha))
        im = Image.new("RGBA", size)
        im.putdata(out)
        return im.convert("RGB") if opaque else im


class Wash:
    """A round wash, with straight lines across it and round glows, laid
    under a picture's drawing at the final size (after shrinking), for a
    picture that the web's image pack should store small.

    The wash goes from `inner` at the centre to `outer` at distance `reach`
    with the square of the distance, and stays `outer` beyond. A line adds a
    share of its colour, as thin lines over it would show. So within the reach
    each channel is a sum of a whole number that depends on x only and one
    that depends on y only: a row that nothing drawn covers differs from the
    row above by one same step all along (by none beyond the reach), which
    the pack, guessing each pixel from the one above, stores in a few bytes,
    where a wash and lines drawn and shrunk with the rest cost tens of
    kilobytes.

    A wash is opaque, or clear (alpha 0 in `inner` and `outer`, both of the
    one colour of the glows laid in it): then a glow adds coverage."""

    def __init__(self, sketch, mask, centre, reach, inner, outer):
        self.beneath, self.mask = sketch.img, mask
        self.centre, self.reach = centre, reach
        self.inner, self.outer = rgba(inner, inner[3] if len(inner) > 3 else 255), \
            rgba(outer, outer[3] if len(outer) > 3 else 255)
        self.clear = self.inner[3] == 0
        if self.inner[3] != self.outer[3] or self.inner[3] not in (0, 255) or \
                (self.clear and self.inner != self.outer):
            raise ValueError("a wash is opaque, or clear and of one colour")
        self.lines = ([[0.0] * sketch.w for _ in range(4)], [[0.0] * sketch.h for _ in range(4)])
        self.glows = []
        self.parts = None

    def add_glow(self, centre, knots, colour, alpha):
        """A round glow of a colour: its share at each knot's distance from
        the centre is given, (distance, share), the last share 0; between the
        knots it goes with the square of the distance. Each ring between two
        knots is, like the wash, a sum of a part along x and one along y."""
        cx, cy = centre
        if self.clear:
            if rgba(colour, 0) != self.inner:
                raise ValueError("a clear wash's glows are of its colour")
            amount = [0, 0, 0, alpha * 255]
        else:
            under = self.colour_at(cx, cy)
            amount = [alpha * (colour[k] - under[k]) for k in range(3)] + [0]
        rings = []
        for (r0, t0), (r1, t1) in zip(knots, knots[1:]):
            slope = (t1 - t0) / (r1 * r1 - r0 * r0)
            rings.append((r1 * r1, amount, t0 - slope * r0 * r0, slope))
        def parts(n, c, ring, with_start):
            limit, amount, start, slope = ring
            return [[int(round(amount[k] * ((start if with_start else 0) + slope * (i + 0.5 - c) ** 2)))
                     for i in range(n)] for k in range(4)]
        w, h = len(self.lines[0][0]), len(self.lines[1][0])
        self.glows.append((centre, [(ring[0], parts(w, cx, ring, True), parts(h, cy, ring, False))
                                    for ring in rings]))

    def colour_at(self, x, y):
        """The wash's own colour at a point, before it is made whole numbers."""
        (cx, cy), r = self.centre, self.reach
        t = min(1.0, ((x - cx) ** 2 + (y - cy) ** 2) / (r * r))
        return [self.inner[k] + (self.outer[k] - self.inner[k]) * t for k in range(3)]

    def add_line(self, vertical, pos, width, colour, alpha):
        """A line at `pos` running down (vertical) or across the whole picture,
        over an opaque wash."""
        if self.clear:
            raise ValueError("lines go over an opaque wash")
        amounts = self.lines[0 if vertical else 1]
        n = len(amounts[0])
        strip = Image.new("L", (n * SS, SS), 0)
        ImageDraw.Draw(strip).line([(pos * SS, -SS), (pos * SS, 2 * SS)], fill=255,
                                   width=max(1, int(round(width * SS))))
        cover = strip.convert("F").resize((n, 1), Image.LANCZOS).getdata()
        under = mix(self.inner, self.outer, 0.5)
        for k in range(3):
            for i, v in enumerate(cover):
                amounts[k][i] += v / 255.0 * alpha * (colour[k] - under[k])
        self.parts = None

    def at(self, x, y):
        """The wash's red, green, blue and alpha at a pixel of the final size."""
        if self.parts is None:
            self.parts = self.whole_parts()
        (cx, cy), r = self.centre, self.reach
        beyond = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 >= r * r
        out = [self.outer[k] + lx[x] + ly[y] if beyond else wx[x] + wy[y]
               for k, (wx, wy, lx, ly) in enumerate(self.parts)]
        for (gx, gy), rings in self.glows:
            d = (x + 0.5 - gx) ** 2 + (y + 0.5 - gy) ** 2
            for limit, across, down in rings:
                if d < limit:
                    for k in range(4):
                        out[k] += across[k][x] + down[k][y]
                    break
        return out

    def whole_parts(self):
        """Per channel: the whole-number parts along x and along y, within the
        reach and beyond it."""
        (cx, cy), r = self.centre, self.reach
        def part(c, lo, span, lines):
            return [int(round(lo + span * ((k + 0.5 - c) / r) ** 2 + v)) for k, v in enumerate(lines)]
        out = []
        for k in range(4):
            span = self.outer[k] - self.inner[k]
            across, down = self.lines[0][k], self.lines[1][k]
            out.append((part(cx, self.inner[k], span, across), part(cy, 0, span, down),
                        [int(round(v)) for v in across], [int(round(v)) for v in down]))
        return out


def shrunk_planes(img, size):
    """An RGBA image shrunk, in floats: its coverage by LANCZOS and by BOX (0
    to 1), and its red, green and blue premultiplied by coverage (0 to 255)."""
    cover = img.getchannel("A").convert("F")
    lanczos = [v / 255.0 for v in cover.resize(size, Image.LANCZOS).getdata()]
    box = [v / 255.0 for v in cover.resize(size, Image.BOX).getdata()]
    premultiplied = [list(ImageMath.eval("c * a / 255.0", c=img.getchannel(k).convert("F"), a=cover)
                          .resize(size, Image.LANCZOS).getdata()) for k in range(3)]
    return lanczos, box, premultiplied


def pixel(premultiplied, shown, alpha):
    """An RGBA pixel from premultiplied colour, the coverage it was
    premultiplied by and the coverage to keep."""
    def byte(v):
        return min(255, max(0, int(round(v))))
    colour = [byte(c / shown) if shown > 1e-6 else 0 for c in premultiplied]
    return tuple(colour) + (byte(alpha * 255),)


def shrink(img, w, h, opaque):
    """An SS-times image at its final size (see Sketch.result)."""
    out = img.resize((w, h), Image.LANCZOS)
    if opaque:
        return out.convert("RGB")
    out.putalpha(img.getchannel("A").resize((w, h), Image.BOX))
    return out


def text_width(s, path, size):
    """Width in 1x pixels of a string in a font."""
    f = font(path, size)
    b = f.getbbox(s)
    return (b[2] - b[0]) / SS


def cap_height(path, size):
    """Height in 1x pixels of a capital H in a font."""
    f = font(path, size)
    b = f.getbbox("H", anchor="ls")
    return -b[1] / SS


def label(sk, cx, cy, s, path, size, fill=TEXT, outline_w=1.6, shadow=(0.0, 1.2), alpha=1.0):
    """Lettering whose capitals are centred vertically on cy, horizontally on cx."""
    base = cy + cap_height(path, size) / 2
    sk.text((cx, base), s, path, size, fill, INK, outline_w, "ms", shadow, alpha)


# --- shape helpers ---------------------------------------------------------

def bevel(sk, b, radius, face_top, face_bottom, light, dark, depth=2.0, inset=False,
          outline=INK, outline_w=1.0):
    """A bevelled (raised or inset) rounded plate with an outline."""
    x0, y0, x1, y1 = b
    if outline_w > 0:
        sk.fill_rect(b, outline, radius)
        x0, y0, x1, y1 = x0 + outline_w, y0 + outline_w, x1 - outline_w, y1 - outline_w
        radius = max(0, radius - outline_w)
    inner = (x0, y0, x1, y1)
    hi, lo = (dark, light) if inset else (light, dark)
    shape = sk.rect_mask(inner, radius)
    sk.paint(shape, lo)
    shifted = sk.rect_mask((x0 + depth, y0 + depth, x1 + depth, y1 + depth), radius)
    sk.paint(ImageChops.subtract(shape, shifted), hi)
    face = (x0 + depth, y0 + depth, x1 - depth, y1 - depth)
    sk.paint(sk.rect_mask(face, max(0, radius - depth)), sk.vgradient(face, face_top, face_bottom))
    return face


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def burst_points(cx, cy, r_out, r_in, n=12, rot=-90.0, jitter=()):
    """A jagged explosion outline; jitter is a fixed list of radius factors."""
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        if jitter:
            r *= jitter[i % len(jitter)]
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def tesseract(cx, cy, size, angle=0.55, tilt=0.42):
    """Vertices and edges of a projected 4-cube (a cube nested in a cube).

    The outer cube's corners lie about `size` pixels from (cx, cy).
    Returns (points, edges) with points in 1x pixels.
    """
    pts = []
    ca, sa = math.cos(angle), math.sin(angle)
    ct, st = math.cos(tilt), math.sin(tilt)
    for i in range(16):
        x, y, z, w = [((i >> k) & 1) * 2 - 1 for k in range(4)]
        s4 = 1.0 if w > 0 else 0.5          # w=-1 is the inner cube
        x, y, z = x * s4, y * s4, z * s4
        x, z = x * ca - z * sa, x * sa + z * ca   # turn about the vertical axis
        y, z = y * ct - z * st, y * st + z * ct   # then tip towards the viewer
        s3 = 4.0 / (4.0 + z * 0.6) / math.sqrt(3)
        pts.append((cx + x * s3 * size, cy + y * s3 * size))
    edges = [(i, j) for i in range(16) for j in range(i + 1, 16) if bin(i ^ j).count("1") == 1]
    return pts, edges
