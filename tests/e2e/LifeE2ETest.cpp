// Life in a real window, reached the way a player finds it: win Peg at level
// 2, walk the help from the contents to About and on to the sixth page, go
// back to the menu and press the free spot beside the Maze. Then toggle cells
// and pass generations, and see exactly the squares that change change.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Harness.h"
#include "support/PegSolution.h"

namespace {

// The 2-dimensional board is one block of 4x4 cells of 36 pixels at (228, 228).
int cellX(int cell) { return 228 + 36 * (cell % 4); }
int cellY(int cell) { return 228 + 36 * (cell / 4); }
std::vector<int> onCell(int cell, int button = 1) { return {cellX(cell) + 18, cellY(cell) + 18, button}; }

uint64_t square(const e2e::Image& shot, int cell) { return shot.area(cellX(cell), cellY(cell), 36, 36); }

// The middle of a panel button: dimensions 602/668/734 x 2, levels at y 68,
// the menu button and the help button.
const std::vector<int> levelTwo = {766, 84};
const std::vector<int> menuButton = {700, 282};
const std::vector<int> helpButton = {700, 566};

// The middle of the button on a help page that leads to target, as the page's
// script places it; pages are drawn 20 pixels in from the board's corner.
std::vector<int> helpLink(const std::string& page, const std::string& target)
{
    std::ifstream script(std::string(ZENDREL_SOURCE_DIR) + "/data/" + page + ".hlp");
    std::string line;
    while (std::getline(script, line)) {
        std::istringstream words(line);
        std::string command, name;
        int x = 0, y = 0, w = 0, h = 0;
        if (words >> command >> name >> x >> y >> w >> h && command == "button" && name == target)
            return {20 + x + w / 2, 20 + y + h / 2};
    }
    throw std::runtime_error("no button to " + target + " on help page " + page);
}

// Life's rule for two dimensions at level 0 with wrap, worked out here on its
// own: each cell has the four cells beside it on a 4x4 ring board; a live
// cell survives with 1 or 2 live neighbours, a dead one is born with 1 or 2.
std::set<int> nextGeneration(const std::set<int>& alive)
{
    std::set<int> next;
    for (int cell = 0; cell < 16; ++cell) {
        const int x = cell % 4, y = cell / 4;
        const int beside[4] = {(x + 1) % 4 + 4 * y, (x + 3) % 4 + 4 * y, x + 4 * ((y + 1) % 4),
                               x + 4 * ((y + 3) % 4)};
        unsigned live = 0;
        for (int n : beside)
            live += alive.count(n);
        const bool lives = alive.count(cell) ? 0 < live && live < 3 : 1 <= live && live <= 2;
        if (lives)
            next.insert(cell);
    }
    return next;
}

std::set<int> changedSquares(const e2e::Image& before, const e2e::Image& after)
{
    std::set<int> changed;
    for (int cell = 0; cell < 16; ++cell) {
        if (square(before, cell) != square(after, cell))
            changed.insert(cell);
    }
    return changed;
}

// Whether the two pictures agree everywhere but on the board's 16 squares.
bool sameAroundTheSquares(const e2e::Image& a, const e2e::Image& b)
{
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const bool onBoard = x >= 228 && x < 228 + 144 && y >= 228 && y < 228 + 144;
            if (!onBoard && a.at(x, y) != b.at(x, y))
                return false;
        }
    }
    return true;
}

std::string list(const std::set<int>& cells)
{
    std::string out = "{";
    for (int c : cells)
        out += " " + std::to_string(c);
    return out + " }";
}

}  // namespace

TEST(LifeEndToEnd, FoundThroughPegAndHelpThenCellsToggleAndGenerationsPass)
{
    e2e::Game game;
    const e2e::Image menu = game.steadyScreenshot();

    // Peg at level 2: the shipped board for two dimensions with wrap on has a
    // peg in every hole; two cells have no hole.
    game.click(100, 500);
    const e2e::Image levelZero = game.screenshotChangedFrom(menu);
    game.click(levelTwo[0], levelTwo[1]);
    const e2e::Image start = game.screenshotChangedFrom(levelZero);

    // The recorded winning line: the peg taken away, then the jumps.
    const Morvath_Zendrel::testing_support::PegSolution line =
        Morvath_Zendrel::testing_support::readPegSolution("b2-2w");
    ASSERT_TRUE(line.ok);
    int cell = int(line.first);
    const uint64_t peg = square(start, cell);
    int holes = 0;
    for (int c = 0; c < 16; ++c)
        holes += square(start, c) == peg;
    game.click(onCell(cell)[0], onCell(cell)[1]);
    const e2e::Image removed = game.screenshotChangedFrom(start);
    const uint64_t hole = square(removed, cell);
    ASSERT_NE(hole, peg);

    std::vector<std::vector<int>> jumps;
    for (const auto& jump : line.jumps) {
        jumps.push_back(onCell(int(jump.first)));
        jumps.push_back(onCell(int(jump.second)));
    }
    game.clicks(jumps);
    // The victory picture covers the board for five seconds; then the board
    // shows again, one peg left.
    const e2e::Image won = game.waitFor(
        [&](const e2e::Image& shot) {
            int pegs = 0, empty = 0;
            for (int c = 0; c < 16; ++c) {
                pegs += square(shot, c) == peg;
                empty += square(shot, c) == hole;
            }
            return pegs == 1 && empty == holes - 1;
        },
        "the won board with one peg", 20);

    // The help: contents, About, and the picture that leads to the sixth page.
    game.click(helpButton[0], helpButton[1]);
    const e2e::Image contents = game.screenshotChangedFrom(won);
    const std::vector<int> about = helpLink("top", "about");
    game.click(about[0], about[1]);
    const e2e::Image aboutPage = game.screenshotChangedFrom(contents);
    const std::vector<int> sixth = helpLink("about", "sixth");
    game.click(sixth[0], sixth[1]);
    const e2e::Image sixthPage = game.screenshotChangedFrom(aboutPage);
    // The sixth page shows a live and a dead cell side by side.
    EXPECT_TRUE(e2e::showsArt(sixthPage, "on.png", 20 + 244, 20 + 340));
    EXPECT_TRUE(e2e::showsArt(sixthPage, "off.png", 20 + 280, 20 + 340));

    // The menu button closes the help, a second press goes to the menu.
    game.click(menuButton[0], menuButton[1]);
    const e2e::Image closed = game.screenshotChangedFrom(sixthPage);
    game.click(menuButton[0], menuButton[1]);
    const e2e::Image backInMenu = game.screenshotChangedFrom(closed);
    ASSERT_TRUE(backInMenu == menu) << "the menu as it was";
    game.click(100, 300);
    e2e::Image shown = game.screenshotChangedFrom(backInMenu);
    shown.save("life-e2e-opened.png");
    for (int c = 0; c < 16; ++c)
        ASSERT_TRUE(e2e::showsArt(shown, "off.png", cellX(c), cellY(c))) << "cell " << c << " starts dead";

    // Toggle three cells.
    std::set<int> alive = {5, 6, 10};
    std::vector<std::vector<int>> toggles;
    for (int c : alive)
        toggles.push_back(onCell(c));
    game.clicks(toggles);
    e2e::Image now = game.waitFor(
        [&](const e2e::Image& shot) { return changedSquares(shown, shot) == alive; }, "the three cells toggled");
    EXPECT_TRUE(sameAroundTheSquares(shown, now));

    // Generations, each passed by a right press on the board: the squares of
    // exactly the cells the rule changes change, each to its new image.
    for (int generation = 1; generation <= 4; ++generation) {
        const std::set<int> next = nextGeneration(alive);
        std::set<int> changes;
        for (int c = 0; c < 16; ++c) {
            if (alive.count(c) != next.count(c))
                changes.insert(c);
        }
        ASSERT_FALSE(changes.empty()) << "this pattern must keep moving for the test to see anything";

        const e2e::Image before = now;
        game.click(cellX(0) + 18, cellY(0) + 18, 3);
        now = game.screenshotChangedFrom(before);
        EXPECT_EQ(list(changedSquares(before, now)), list(changes)) << "generation " << generation;
        for (int c = 0; c < 16; ++c) {
            EXPECT_TRUE(e2e::showsArt(now, next.count(c) ? "on.png" : "off.png", cellX(c), cellY(c)))
                << "generation " << generation << ", cell " << c;
        }
        EXPECT_TRUE(sameAroundTheSquares(before, now)) << "generation " << generation;
        alive = next;
    }
    now.save("life-e2e-generations.png");
    EXPECT_TRUE(game.running());
}
