"""How a picture looks on the screen, to a player with deuteranopia or
protanopia, or in grey.

The program shows every pixel through a gamma ramp of 1.6 (SDL_SetGamma):
SDL makes 16-bit levels of it, of which the display shows the high byte.
shown() applies that ramp; it is the same model as tests/support/Gamma.h
(shownLevel), and `vision.py --ramp` prints its 256 levels so that the suite
can hold the two to each other.

Colour vision deficiency is simulated with the matrices in cvd-matrices.txt
(Machado, Oliveira and Fernandes, 2009, full severity), applied in linear
RGB; greyscale keeps each pixel's CIE lightness. The suite's contrast check
(tests/ArtContrastTest.cpp) reads the same table.
"""

import math
import os
import sys

from PIL import Image

KINDS = ("normal", "deuteranopia", "protanopia", "greyscale")
SCREEN_GAMMA = 1.6
MATRICES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cvd-matrices.txt")


def read_matrices(path=MATRICES_FILE):
    """{kind: ((r), (g), (b))} from the table: lines of a kind and three numbers."""
    rows = {}
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            rows.setdefault(words[0], []).append(tuple(float(v) for v in words[1:4]))
    for kind, matrix in rows.items():
        if len(matrix) != 3 or any(len(r) != 3 for r in matrix):
            raise SystemExit("%s: %s needs three rows of three" % (path, kind))
    return {kind: tuple(matrix) for kind, matrix in rows.items()}


MATRICES = read_matrices()


def shown_level(drawn):
    """The level the screen shows for a channel level the program drew."""
    value = int(math.floor(math.pow(drawn / 256.0, 1 / SCREEN_GAMMA) * 65535.0 + 0.5))
    return min(value, 65535) >> 8


RAMP = [shown_level(v) for v in range(256)]


def shown(im):
    """An RGB copy of the picture as the screen shows it, through the ramp."""
    return im.convert("RGB").point(RAMP * 3)


def to_linear(v):
    c = v / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(1.0, max(0.0, c))
    v = c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return int(round(v * 255))


LINEAR = [to_linear(v) for v in range(256)]


def convert_pixel(rgb, kind):
    r, g, b = (LINEAR[v] for v in rgb[:3])
    if kind == "greyscale":
        y = 0.2126 * r + 0.7152 * g + 0.0722 * b
        v = to_srgb(y)
        return (v, v, v)
    m = MATRICES[kind]
    return tuple(to_srgb(row[0] * r + row[1] * g + row[2] * b) for row in m)


def simulate(im, kind):
    """An RGB copy of a picture already as shown, as seen with that kind of
    vision."""
    im = im.convert("RGB")
    if kind == "normal":
        return im
    cache = {}
    out = []
    for p in im.getdata():
        q = cache.get(p)
        if q is None:
            q = cache[p] = convert_pixel(p, kind)
        out.append(q)
    res = Image.new("RGB", im.size)
    res.putdata(out)
    return res


if __name__ == "__main__":
    if sys.argv[1:] == ["--ramp"]:
        print(" ".join(str(v) for v in RAMP))
    else:
        raise SystemExit("usage: vision.py --ramp   (prints the screen's 256 shown levels)")
