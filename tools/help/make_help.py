#!/usr/bin/python3
"""Write the help pages, data/*.hlp, from the page texts below.

Run from the repository root:  /usr/bin/python3 tools/help/make_help.py

A page is a small script of drawing commands and buttons; every x and y in
it is relative to (20, 20) of the screen, so the page area is 560 x 560.
Pages share one look: a framed dark sheet, a title with an amber rule, the
body text, a picture made from the games' own art, and buttons drawn with
the panel's button face. The script also prints the help trail of the route
that opens Life, which the program keeps as its unlock value.
"""

import os

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data"))

BUTTON_W, BUTTON_H = 128, 64
LINE = 21


class Page:
    def __init__(self, name, title):
        self.name = name
        self.lines = []
        self.buttons = []
        self.out = [
            "# Zendrel help page '%s', written by tools/help/make_help.py" % name,
            "rect 0 0 560 560 60 72 100",
            "rect 3 3 554 554 18 23 38",
            "text_center 280 36 \"%s\"" % title,
            "rect 60 50 440 2 255 176 58",
        ]

    def text(self, y, *lines):
        for i, line in enumerate(lines):
            if line:
                self.out.append("text_center 280 %d \"%s\"" % (y + i * LINE, line))
        return y + len(lines) * LINE

    def caption(self, x, y, line):
        self.out.append("text_center %d %d \"%s\"" % (x, y, line))

    def image(self, name, x, y):
        self.out.append("image %s %d %d" % (name, x, y))

    def piece(self, name, x, y, sx, sy, w, h):
        self.out.append("subimage %s %d %d %d %d %d %d" % (name, x, y, sx, sy, w, h))

    def button(self, target, label, x, y):
        """A panel-style button: the button face, its label, and the hit box."""
        self.piece("actOff", x, y, 0, 0, BUTTON_W, BUTTON_H)
        # Text is drawn with its ink a little above the point it is centred on.
        self.caption(x + BUTTON_W // 2, y + BUTTON_H // 2 + 4, label)
        self.out.append("button %s %d %d %d %d" % (target, x, y, BUTTON_W, BUTTON_H))
        self.buttons.append(target)

    def footer(self, previous=None, following=None):
        """Back to the contents, and the neighbouring pages."""
        self.button("top", "Contents", 216, 482)
        if previous:
            self.button(previous[0], previous[1], 40, 482)
        if following:
            self.button(following[0], following[1], 392, 482)

    def write(self):
        self.out.append("update 0 0 560 560")
        with open(os.path.join(OUT, self.name + ".hlp"), "w") as f:
            f.write("\n".join(self.out) + "\n")


def cell_row(page, y, cells):
    """Cells side by side, centred, each a list of images drawn over one another,
    with a caption under each."""
    gap = 110
    x0 = 280 - gap * (len(cells) - 1) // 2 - 18
    for i, (layers, caption) in enumerate(cells):
        for layer in layers:
            page.image(layer, x0 + i * gap, y)
        page.caption(x0 + i * gap + 18, y + 56, caption)


def top():
    p = Page("top", "Zendrel help")
    y = p.text(80,
               "Six puzzles on a board of four cells a side,",
               "in two, three or four dimensions.",
               "",
               "In 2-D the board is one 4 x 4 block. In 3-D four",
               "blocks stand in a row, and the same cell of the",
               "next block is a neighbour too. In 4-D the blocks",
               "fill a 4 x 4 grid: the blocks beside, above and",
               "below count. With Wrap on, edges join round.")
    p.text(y + 10, "Choose a page:")
    grid = [("panel", "The panel"), ("flipflop", "FlipFlop"), ("bombsquad", "BombSquad"),
            ("maze", "Maze"), ("peg", "Peg"), ("tile", "Tile")]
    for i, (target, label) in enumerate(grid):
        p.button(target, label, 40 + (i % 3) * 176, 300 + (i // 3) * 80)
    p.button("about", "About", 216, 482)
    return p


def panel():
    p = Page("panel", "The panel")
    y = p.text(80,
               "2D, 3D and 4D choose the number of dimensions.",
               "0, 1 and 2 choose the level: 2 is the hardest.",
               "Wrap joins each edge of the board to the one",
               "opposite, so every cell has two neighbours",
               "along every axis.",
               "New game starts again; Menu goes back to the",
               "games; Help opens these pages.",
               "",
               "A lit button is the setting in force. Any panel",
               "button closes the help without acting.")
    # The real buttons, as the panel shows them.
    for i, (x, name, src) in enumerate(((150, "dimOn", (2, 2)), (230, "dimOff", (68, 2)),
                                        (310, "dimOff", (134, 2)))):
        p.piece(name, x, y + 14, 0, 0, 64, 64)
        p.piece("overlay", x, y + 14, src[0], src[1], 64, 64)
    p.piece("setOn", 190, y + 90, 0, 0, 64, 32)
    p.piece("overlay", 190, y + 90, 68, 102, 64, 32)
    p.piece("setOff", 270, y + 90, 0, 0, 64, 32)
    p.piece("overlay", 270, y + 90, 134, 68, 64, 32)
    p.footer(None, ("flipflop", "FlipFlop"))
    return p


def flipflop():
    p = Page("flipflop", "FlipFlop")
    y = p.text(80,
               "Pressing a cell flips it and its neighbours, the",
               "cells one step away along each axis: lit cells",
               "go dark and dark cells light up.",
               "Make every cell dark to win.",
               "",
               "A new game presses a few cells for you: 3, 5 or",
               "8 in 2-D at levels 0, 1 and 2, up to 32 in 4-D.",
               "Pressing those same cells again undoes them.")
    # A press in the middle of a dark board lights a plus.
    for row in range(3):
        for col in range(3):
            lit = row == 1 or col == 1
            p.image("on" if lit else "off", 226 + col * 36, y + 10 + row * 36)
    p.caption(280, y + 140, "one press")
    p.footer(("panel", "The panel"), ("bombsquad", "BombSquad"))
    return p


def bombsquad():
    p = Page("bombsquad", "BombSquad")
    y = p.text(80,
               "Some cells hide bombs. Click to uncover a cell:",
               "its number counts the bombs among its neighbours,",
               "and a cell with none opens its neighbours too.",
               "Right-click or Shift-click to flag a bomb.",
               "Flag every bomb and uncover every other cell",
               "to win; uncover a bomb and the game is lost.",
               "Levels 0, 1, 2 hide 2, 4 or 8 bombs in 2-D and",
               "up to 64 in 4-D.")
    cell_row(p, y + 14, [(["covered"], "hidden"), (["uncovered"], "empty"),
                         (["covered", "flagged"], "flagged"), (["uncovered", "bomb"], "bomb")])
    p.footer(("flipflop", "FlipFlop"), ("maze", "Maze"))
    return p


def maze():
    p = Page("maze", "Maze")
    y = p.text(80,
               "Walk from the top-left cell to the star. Click a",
               "cell in line with you to walk there, if no wall",
               "is in the way. Silver bars are walls in a block.",
               "An arrow leads to the same cell of the block to",
               "the left, right, above or below; where there is",
               "no arrow that way is shut. Your trail is marked.",
               "Level 2 has one way only; 1 and 0 add loops.",
               "With Wrap on the goal sits in the middle.")
    cell_row(p, y + 14, [(["unmarked", "me"], "you"), (["marked"], "trail"),
                         (["unmarked", "goal"], "goal"),
                         (["unmarked", "wall0", "wall2", "wall4", "wall7"], "walls")])
    p.footer(("bombsquad", "BombSquad"), ("peg", "Peg"))
    return p


def peg():
    p = Page("peg", "Peg")
    y = p.text(80,
               "First click a peg to take it away. Then click",
               "the peg to jump with, and then the peg next to",
               "it: your peg jumps over it into the hole beyond",
               "and the peg jumped over is taken off.",
               "Leave a single peg to win.",
               "Right-click or Shift-click picks another peg.",
               "Every setting has a board of its own; with Wrap",
               "on, jumps can go round the edges.")
    row = [("peg", 0), ("peg", 1), ("hole", 2)]
    after = [("hole", 0), ("hole", 1), ("peg", 2)]
    for name, i in row:
        p.image(name, 110 + i * 36, y + 14)
    p.image("selected", 110, y + 14)
    p.caption(254, y + 32, "->")
    for name, i in after:
        p.image(name, 306 + i * 36, y + 14)
    p.caption(280, y + 70, "a jump;  the dark squares are no holes:")
    p.image("empty", 262, y + 84)
    p.footer(("maze", "Maze"), ("tile", "Tile"))
    return p


def tile():
    p = Page("tile", "Tile")
    y = p.text(80,
               "Slide the tiles until every one is home. Click",
               "a tile in line with the gap: it and the tiles",
               "between slide one cell towards the gap.",
               "The number tells a tile's place in its block; the",
               "border's brightness the block's column, its shape the row.",
               "Hold the right button or Shift to see the goal.",
               "Levels 0, 1 and 2 swap 2, 4 or 8 pairs of tiles;",
               "with Wrap on, tiles slide round the edges.")
    # Four tiles of different blocks and places.
    for i, (t0, t1, t2, t3) in enumerate(((0, 0, 0, 0), (1, 0, 1, 0), (2, 1, 2, 1), (3, 3, 3, 3))):
        x = 190 + i * 48
        p.piece("borders", x, y + 14, 36 * t2, 36 * t3, 36, 36)
        p.piece("centers", x, y + 14, 36 * t0, 36 * t1, 36, 36)
    p.caption(280, y + 74, "tiles from four blocks")
    p.footer(("peg", "Peg"), None)
    return p


def about():
    p = Page("about", "About Zendrel")
    p.text(80,
           "Zendrel 1.0: six puzzles on the hypercube.",
           "Made with SDL; the font is drawn from DejaVu Sans.",
           "",
           "The menu shows five games.",
           "Some say there is a sixth.")
    p.footer(None, None)
    # The picture is a door: a curious click leads on.
    p.piece("backdrop", 205, 200, 0, 200, 150, 200)
    p.out.append("button sixth 205 200 150 200")
    p.buttons.append("sixth")
    return p


def sixth():
    p = Page("sixth", "The sixth game")
    p.text(90,
           "You found the door to the sixth game.",
           "",
           "It opens for a player who has won Peg at",
           "level 2 exactly once since the program",
           "started; a second such win shuts it for",
           "the rest of the run. And the way through",
           "these pages, counted from the start, must",
           "have gone straight from the contents to",
           "About and here. Close the help from this",
           "page with a panel button, go back to the",
           "menu, and click a free spot beside the Maze.")
    p.image("on", 244, 340)
    p.image("off", 280, 340)
    p.text(400,
           "You may read Life's rule first: come back",
           "with its Back button, and the way stays open.")
    p.footer(None, None)
    # The rule page's name counts in the trail as much as this page's own:
    # arriving here from About the program reads the name of this page's
    # second button (see trail), and a visit to the rule page and back
    # counts that name twice.
    p.button(LIFE_PAGE, "Life's rule", 392, 482)
    return p


# Life's rule table, [dims][level] = (surviveLow, surviveHigh, birthLow,
# birthHigh), as the game has it: a live cell stays alive with more than
# surviveLow and fewer than surviveHigh live neighbours, a dead one comes
# alive with birthLow to birthHigh.
LIFE_RULES = {2: [(0, 3, 1, 2), (0, 2, 1, 1), (1, 2, 1, 1)],
              3: [(0, 4, 1, 2), (0, 3, 2, 2), (1, 3, 2, 2)],
              4: [(0, 6, 2, 3), (1, 4, 3, 3), (2, 4, 3, 3)]}
LIFE_PAGE = "livesdies"


def counts(low, high):
    """The numbers low..high inclusive as the page writes them."""
    if low > high:
        return "never"
    return str(low) if low == high else "%d-%d" % (low, high)


def rule_text(rule):
    s_low, s_high, b_low, b_high = rule
    return "%s / %s" % (counts(s_low + 1, s_high - 1), counts(b_low, b_high))


def generation(alive, rule, wrap=True):
    """One generation of a 2-D board of 4 x 4 (a set of (x, y)) under a rule."""
    s_low, s_high, b_low, b_high = rule
    after = set()
    for x in range(4):
        for y in range(4):
            n = 0
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if wrap:
                    nx, ny = nx % 4, ny % 4
                n += (nx, ny) in alive
            if (x, y) in alive and s_low < n < s_high or (x, y) not in alive and b_low <= n <= b_high:
                after.add((x, y))
    return after


def mini_board(page, x, y, cols, rows, alive):
    """Cells at half size: the middle 18 x 18 of the lamp images."""
    for cx in range(cols):
        for cy in range(rows):
            page.piece("on" if (cx, cy) in alive else "off", x + cx * 18, y + cy * 18, 9, 9, 18, 18)


def life():
    p = Page(LIFE_PAGE, "Life: who lives, who is born")
    p.text(74,
           "A cell's neighbours are the cells one step away",
           "along one axis: 4 in 2-D, 6 in 3-D and 8 in 4-D,",
           "never on a diagonal. With Wrap on every cell has",
           "them all; without, a cell on an edge has fewer.")
    # A dark cell and its four neighbours, all alive.
    plus = {(1, 0), (0, 1), (2, 1), (1, 2)}
    mini_board(p, 86, 168, 3, 3, plus)
    p.caption(113, 246, "4 neighbours")
    # A row of three and the generation after it, worked out with the rule.
    row = {(1, 1), (2, 1), (3, 1)}
    mini_board(p, 230, 159, 4, 4, row)
    p.caption(337, 195, "->")
    mini_board(p, 372, 159, 4, 4, generation(row, LIFE_RULES[2][0]))
    p.caption(337, 246, "a row of three, a generation on")
    y = 276
    p.caption(280, y, "Live neighbours to stay alive / to be born:")
    for level, x in enumerate((190, 320, 450)):
        p.caption(x, y + 24, "level %d" % level)
    for i, dims in enumerate((2, 3, 4)):
        p.caption(80, y + 48 + i * 21, "%d-D" % dims)
        for level, x in enumerate((190, 320, 450)):
            p.caption(x, y + 48 + i * 21, rule_text(LIFE_RULES[dims][level]))
    p.text(y + 124,
           "Wrap changes the neighbours, never the rule.",
           "Click a cell to bring it to life or clear it;",
           "right-click or Shift-click: one generation.")
    # Back here and on to the contents; see sixth() for why these two.
    p.button("top", "Contents", 216, 482)
    p.button("sixth", "Back", 40, 482)
    return p


def trail(route, pages):
    """The exclusive-or the program keeps for a route of button presses.

    A page loaded from the button in slot i counts the name of the new page's
    own button i when it has one (the new buttons take the old ones' places
    before the name is read), else its own name."""
    value = 0
    current = "top"
    for ch in current:
        value ^= ord(ch)
    for target in route:
        slot = pages[current].buttons.index(target)
        new = pages[target]
        counted = new.buttons[slot] if slot < len(new.buttons) else target
        for ch in counted:
            value ^= ord(ch)
        current = target
    return value


def main():
    pages = {p.name: p for p in (top(), panel(), flipflop(), bombsquad(), maze(), peg(), tile(),
                                 about(), sixth(), life())}
    for page in pages.values():
        if len(page.buttons) > 32:
            raise SystemExit("%s: more than 32 buttons" % page.name)
        for target in page.buttons:
            if target not in pages:
                raise SystemExit("%s: button leads to missing page %s" % (page.name, target))
        page.write()
        print("wrote data/%s.hlp" % page.name)
    unlock = trail(["about", "sixth"], pages)
    print("trail after top, about, sixth: %d" % unlock)
    if trail(["about", "sixth", LIFE_PAGE, "sixth"], pages) != unlock:
        raise SystemExit("a visit to %s and back changes the trail" % LIFE_PAGE)


if __name__ == "__main__":
    main()
