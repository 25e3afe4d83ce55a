#!/usr/bin/python3
"""Draw every image of Zendrel into data/.

Run from the repository root:  /usr/bin/python3 tools/art/make_art.py
The output is deterministic: the same sources give byte-identical PNGs.
"""

import os
import subprocess
import sys
from functools import partial

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import banners  # noqa: E402
import cells  # noqa: E402
import glyphs  # noqa: E402
import icons  # noqa: E402
import menu  # noqa: E402
import ui  # noqa: E402

OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "data"))


def images():
    """(file name, drawing function, required size, must be opaque) for every PNG."""
    yield "panel.png", ui.panel, (200, 600), True
    for name, size in (("dim", (64, 64)), ("set", (64, 32)), ("act", (128, 64)),
                       ("help", (196, 64))):
        yield name + "Off.png", partial(ui.button, *size, on=False), size, True
        yield name + "On.png", partial(ui.button, *size, on=True), size, True
    yield "overlay.png", ui.overlay, (200, 600), False
    yield "moverlay.png", ui.menu_overlay, (200, 600), False
    yield "font.png", glyphs.font_sheet, (252, 256), False
    cell = (36, 36)
    yield "off.png", cells.lamp_off, cell, True
    yield "on.png", cells.lamp_on, cell, True
    yield "covered.png", cells.covered, cell, True
    yield "uncovered.png", cells.uncovered, cell, True
    yield "flagged.png", cells.flag, cell, False
    yield "bomb.png", cells.bomb, cell, False
    yield "unmarked.png", partial(cells.maze_floor, marked=False), cell, True
    yield "marked.png", partial(cells.maze_floor, marked=True), cell, True
    yield "goal.png", cells.goal, cell, False
    yield "me.png", cells.player, cell, False
    for side in range(4):
        yield "wall%d.png" % side, partial(cells.wall, side), cell, False
    for direction in range(4, 8):
        yield "wall%d.png" % direction, partial(cells.port_plug, direction), cell, False
    yield "peg.png", cells.peg, cell, True
    yield "hole.png", cells.hole, cell, True
    yield "empty.png", cells.empty, cell, True
    yield "selected.png", cells.selected, cell, False
    yield "borders.png", cells.border_sheet, (144, 144), True
    yield "centers.png", cells.centre_sheet, (144, 144), False
    yield "backdrop.png", menu.backdrop, (600, 400), True
    for name, draw in (("flogo", menu.flipflop_logo), ("blogo", menu.bombsquad_logo),
                       ("mlogo", menu.maze_logo), ("plogo", menu.peg_logo),
                       ("tlogo", menu.tile_logo)):
        yield name + ".png", draw, (300, 200), True
    yield "victory.png", banners.victory, (400, 200), False
    yield "defeat.png", banners.defeat, (400, 200), False
    # The application icon for the desktop's menus, installed apart from the data.
    for name, draw, size in icons.images():
        yield name, draw, (size, size), False
    # The same icon for the game's own window, which the program loads.
    yield "icon.png", partial(icons.draw, 64), (64, 64), False


def check(name, im, size, opaque):
    if im.size != size:
        raise SystemExit("%s: drew %dx%d, need %dx%d" % ((name,) + im.size + size))
    if opaque and im.mode == "RGBA" and im.getchannel("A").getextrema()[0] < 255:
        raise SystemExit("%s: must be fully opaque" % name)


def main():
    only = set(sys.argv[1:])
    cells.check_plugs()
    for name, draw, size, opaque in images():
        if only and name not in only:
            continue
        im = draw()
        check(name, im, size, opaque)
        path = os.path.join(OUT_DIR, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        im.save(path, optimize=True)
        if name.startswith("icons/"):
            # The web page's first visit fetches its home-screen icon: zopfli
            # stores the same pixels some 8% smaller.
            subprocess.run(["zopflipng", "-y", "-m", path, path], check=True, stdout=subprocess.DEVNULL)
        print("wrote data/%s %dx%d %s" % (name, im.width, im.height, im.mode))


if __name__ == "__main__":
    main()
