// The page of Life's rule: reached from the sixth-game page, it leaves the
// way to the sixth game as it was, and its table and its worked example say
// what the game does: both are held to the real LifeModel run on a board set
// up here, not to the rule table's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "games/life/LifeModel.h"
#include "screens/Help.h"
#include "screens/Progress.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;

namespace {

const char* const rulePage = "livesdies";

class LifeHelp : public testing_support::HelpScreenTest {};

std::ifstream page(const std::string& name) { return std::ifstream(std::string(ZENDREL_SOURCE_DIR) + "/data/" + name + ".hlp"); }

// A set of neighbour counts as the page writes it: "never", "3" or "1-2"; a
// set with a hole in it is written out in full, which the page never does.
std::string counts(const std::set<uint32_t>& numbers)
{
    if (numbers.empty())
        return "never";
    const uint32_t low = *numbers.begin(), high = *numbers.rbegin();
    if (numbers.size() != high - low + 1) {
        std::string all;
        for (uint32_t n : numbers)
            all += (all.empty() ? "" : ",") + std::to_string(n);
        return all;
    }
    return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
}

// A cell by its coordinates, packed by hand: coordinate i in bits 2i, 2i+1.
CellIndex at(int x, int y, int z = 0, int w = 0) { return CellIndex(x | y << 2 | z << 4 | w << 6); }

// The neighbour counts with which the game keeps a live cell alive (alive
// true) or brings a dead one to life, found by running the model: the cell
// (1,1,1,1), whose neighbours all lie on the board without wrap, with n of
// them alive, one generation on.
std::set<uint32_t> countsThatLeaveAlive(int dims, int level, bool alive)
{
    std::set<uint32_t> out;
    for (uint32_t n = 0; n <= uint32_t(2 * dims); ++n) {
        Board board;
        LifeModel model(&board, dims, level, false, nullptr);
        const int one[4] = {1, 1, dims > 2 ? 1 : 0, dims > 3 ? 1 : 0};
        const CellIndex cell = at(one[0], one[1], one[2], one[3]);
        if (alive)
            model.toggle(cell, false);
        // Neighbour k: one step down (even k) or up (odd k) along axis k / 2.
        for (uint32_t k = 0; k < n; ++k) {
            int c[4] = {one[0], one[1], one[2], one[3]};
            c[k / 2] += k % 2 ? 1 : -1;
            model.toggle(at(c[0], c[1], c[2], c[3]), false);
        }
        model.step();
        if (board.cellAt(cell) != 0)
            out.insert(n);
    }
    return out;
}

// A picture of cells at half size on the page: the lamp images' middles,
// 18 pixels apart.
struct Picture {
    int x = 0, y = 0, columns = 0, rows = 0;
    std::set<std::pair<int, int>> lit;  // (column, row)
};

// The page's pictures of cells: its "subimage on|off x y 9 9 18 18" lines,
// joined into rectangles of neighbouring cells, left to right.
std::vector<Picture> cellPictures(const std::string& name)
{
    std::map<std::pair<int, int>, bool> cells;
    std::ifstream in = page(name);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string verb, image;
        int x, y, sx, sy, w, h;
        if (words >> verb >> image >> x >> y >> sx >> sy >> w >> h && verb == "subimage" &&
            (image == "on" || image == "off") && sx == 9 && sy == 9 && w == 18 && h == 18)
            cells[{x, y}] = image == "on";
    }
    std::vector<Picture> out;
    std::set<std::pair<int, int>> placed;
    for (const auto& first : cells) {
        if (placed.count(first.first))
            continue;
        std::vector<std::pair<int, int>> group = {first.first}, todo = {first.first};
        placed.insert(first.first);
        while (!todo.empty()) {
            const auto p = todo.back();
            todo.pop_back();
            for (const auto& d : {std::make_pair(18, 0), std::make_pair(-18, 0), std::make_pair(0, 18), std::make_pair(0, -18)}) {
                const std::pair<int, int> q = {p.first + d.first, p.second + d.second};
                if (cells.count(q) && !placed.count(q)) {
                    placed.insert(q);
                    group.push_back(q);
                    todo.push_back(q);
                }
            }
        }
        Picture picture;
        picture.x = std::min_element(group.begin(), group.end())->first;
        picture.y = 1 << 30;
        int right = 0, bottom = 0;
        for (const auto& p : group) {
            picture.y = std::min(picture.y, p.second);
            right = std::max(right, p.first);
            bottom = std::max(bottom, p.second);
        }
        picture.columns = (right - picture.x) / 18 + 1;
        picture.rows = (bottom - picture.y) / 18 + 1;
        for (const auto& p : group) {
            if (cells[p])
                picture.lit.insert({(p.first - picture.x) / 18, (p.second - picture.y) / 18});
        }
        out.push_back(picture);
    }
    std::sort(out.begin(), out.end(), [](const Picture& a, const Picture& b) { return a.x < b.x; });
    return out;
}

std::string drawn(const std::set<std::pair<int, int>>& lit)
{
    std::string out;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            out += lit.count({column, row}) ? '#' : '.';
        out += '\n';
    }
    return out;
}

// The page's texts, by the height they are centred on, left to right.
std::map<int, std::vector<std::string>> textsByLine(const std::string& pageName)
{
    std::map<int, std::vector<std::pair<int, std::string>>> found;
    std::ifstream in = page(pageName);
    std::string line;
    while (std::getline(in, line)) {
        int x = 0, y = 0;
        const size_t open = line.find('"'), close = line.rfind('"');
        if (std::sscanf(line.c_str(), "text_center %d %d", &x, &y) == 2 && open != close)
            found[y].push_back({x, line.substr(open + 1, close - open - 1)});
    }
    std::map<int, std::vector<std::string>> out;
    for (auto& row : found) {
        std::sort(row.second.begin(), row.second.end());
        for (auto& text : row.second)
            out[row.first].push_back(text.second);
    }
    return out;
}

}  // namespace

TEST_F(LifeHelp, TheRulePageAndBackKeepsTheWayToTheSixthGame)
{
    ASSERT_NE(open("top"), nullptr);
    follow("about");
    follow("sixth");
    ASSERT_EQ(helpTrail, lifeUnlockValue);

    follow(rulePage);
    ASSERT_NE(host->help, nullptr) << "the rule page opens";
    follow("sixth");
    EXPECT_EQ(helpTrail, lifeUnlockValue) << "there and back with Back";

    // Twice more, and the contents from the rule page spoil it.
    follow(rulePage);
    follow("sixth");
    EXPECT_EQ(helpTrail, lifeUnlockValue);
    follow(rulePage);
    follow("top");
    EXPECT_NE(helpTrail, lifeUnlockValue);
}

TEST_F(LifeHelp, TheRulePageAloneDoesNotUnlock)
{
    ASSERT_NE(open("top"), nullptr);
    follow("about");
    follow("sixth");
    follow(rulePage);
    EXPECT_NE(helpTrail, lifeUnlockValue) << "standing on the rule page";
}

TEST(LifeHelpTable, SaysForEachSettingWhatTheGameDoes)
{
    const auto lines = textsByLine(rulePage);
    for (int dims = 2; dims <= 4; ++dims) {
        const std::string label = std::to_string(dims) + "-D";
        std::vector<std::string> expected = {label};
        for (int level = 0; level < 3; ++level)
            expected.push_back(counts(countsThatLeaveAlive(dims, level, true)) + " / " +
                               counts(countsThatLeaveAlive(dims, level, false)));
        bool seen = false;
        for (const auto& line : lines) {
            if (!line.second.empty() && line.second.front() == label) {
                EXPECT_EQ(line.second, expected) << "the row of " << label;
                seen = true;
            }
        }
        EXPECT_TRUE(seen) << "a row for " << label;
    }
}

TEST(LifeHelpTable, TheRunsItIsReadFromSeeTheRule)
{
    // Worked out by hand from the game's rule for 2-D, level 0 (a live cell
    // stays with 1 or 2 live neighbours, a dead one is born with 1 or 2) and
    // 4-D, level 1 (stays with 2 or 3, born with 3).
    EXPECT_EQ(countsThatLeaveAlive(2, 0, true), (std::set<uint32_t>{1, 2}));
    EXPECT_EQ(countsThatLeaveAlive(2, 0, false), (std::set<uint32_t>{1, 2}));
    EXPECT_EQ(countsThatLeaveAlive(4, 1, true), (std::set<uint32_t>{2, 3}));
    EXPECT_EQ(countsThatLeaveAlive(4, 1, false), (std::set<uint32_t>{3}));
}

TEST(LifeHelpExample, ARowOfThreeAGenerationOnIsWhatTheGameMakesOfIt)
{
    // The page's two boards of 4 x 4 either side of its arrow: the game as it
    // opens (2-D, level 0, wrap on) set up as the first, one generation on,
    // shows the second.
    const std::vector<Picture> pictures = cellPictures(rulePage);
    std::vector<Picture> boards;
    for (const Picture& p : pictures) {
        if (p.columns == 4 && p.rows == 4)
            boards.push_back(p);
    }
    ASSERT_EQ(boards.size(), 2u) << "the worked example's two boards";
    const Picture &before = boards[0], &after = boards[1];
    bool arrowBetween = false;
    for (const auto& line : textsByLine(rulePage)) {
        for (const std::string& text : line.second)
            arrowBetween = arrowBetween || (text == "->" && line.first > before.y && line.first < before.y + 72);
    }
    EXPECT_TRUE(arrowBetween) << "an arrow between the two boards";
    ASSERT_FALSE(before.lit.empty()) << "the first board is empty";

    Board board;
    LifeModel model(&board, 2, 0, true, nullptr);
    for (const auto& cell : before.lit)
        model.toggle(at(cell.first, cell.second), false);
    model.step();
    std::set<std::pair<int, int>> game;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (board.cellAt(at(column, row)) != 0)
                game.insert({column, row});
        }
    }
    EXPECT_EQ(drawn(after.lit), drawn(game)) << "the page's second board, then the game's, from\n"
                                             << drawn(before.lit);
}
