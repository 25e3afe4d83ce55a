"""How a picture looks to a player with deuteranopia or protanopia, or in grey.

Colour vision deficiency is simulated with the matrices of Machado, Oliveira
and Fernandes (2009) at full severity, applied in linear RGB; greyscale keeps
each pixel's CIE lightness. The suite's contrast check
(tests/ArtContrastTest.cpp) uses the same matrices and the same lightness.
"""

from PIL import Image

KINDS = ("normal", "deuteranopia", "protanopia", "greyscale")

MATRICES = {
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
}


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
    """An RGB copy of the picture as seen with that kind of vision."""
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
