// The eighteen shipped Peg boards: each is complete, and its recorded winning
// line, replayed move by move through the rules, wins it exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "games/peg/PegModel.h"
#include "screens/Progress.h"
#include "support/PegSolution.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::RecordingView;

namespace {

// One of the shipped boards' settings. name() gives the stem shared by the board file and its
// recorded line: dims 2, level 0 with wrap becomes "b2-0w".
struct Setting {
    int dims;
    int level;
    bool wrap;
    std::string name() const
    {
        char text[16];
        std::snprintf(text, sizeof text, "b%d-%d%c", dims, level, wrap ? 'w' : 'n');
        return text;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Setting;
// failures then show the board's name instead of raw bytes.
void PrintTo(const Setting& s, std::ostream* out) { *out << s.name(); }

// Three dimensions by three levels by two wraps makes the 18 boards.
std::vector<Setting> allSettings()
{
    std::vector<Setting> out;
    for (int dims = 2; dims <= 4; ++dims) {
        for (int level = 0; level <= 2; ++level) {
            for (bool wrap : {false, true})
                out.push_back({dims, level, wrap});
        }
    }
    return out;
}

// Binary mode keeps every byte as stored, so a stray carriage return reaches the check. A file
// that cannot be opened gives an empty string, which then fails the counts.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PegBoards : public ::testing::TestWithParam<Setting> {
protected:
    void TearDown() override { pegWins = savedWins; }
    // Read as the fixture is built, before the test body runs. pegWins is a global that a won game
    // can raise, so TearDown puts it back even after a fatal failure.
    int32_t savedWins = pegWins;
};

}  // namespace

TEST_P(PegBoards, FileListsEveryCellInPlay)
{
    const Setting s = GetParam();
    const std::string text = readFile(std::string(ZENDREL_SOURCE_DIR) + "/data/" + s.name() + ".peg");
    size_t cells = 0, pegs = 0;
    for (char c : text) {
        if (c == '-' || c == 'o' || c == 'x')
            ++cells;
        else
            EXPECT_EQ(c, '\n') << "a byte that only a careful reader skips";
        // The comparison adds 0 or 1; an 'x' has already counted as a cell too.
        pegs += c == 'x';
    }
    EXPECT_EQ(cells, size_t(cellCount[s.dims]));
    EXPECT_GE(pegs, 3u);
}

TEST_P(PegBoards, RecordedLineWinsOnce)
{
    const Setting s = GetParam();
    const testing_support::PegSolution line = testing_support::readPegSolution(s.name());
    ASSERT_TRUE(line.ok) << "tests/data/peg/" << s.name() << ".sol";

    Board board;
    board.fillBoard(2); // a leftover peg anywhere would spoil the count
    RecordingView view(&board, s.dims, s.level, s.wrap);
    const int32_t winsBefore = pegWins;
    PegModel model(&board, s.dims, s.level, s.wrap, &view);
    const int32_t pegs = model.pegCount;
    // The first peg is taken without a jump, each jump removes one, and one is left: 10 pegs would
    // need 8 jumps.
    EXPECT_EQ(size_t(pegs), line.jumps.size() + 2) << "every peg but one is jumped over or taken away";

    // While the model is starting, this takes the peg away instead of selecting it.
    model.select(line.first);
    ASSERT_FALSE(model.starting);
    int32_t jumps = 0;
    for (const auto& jump : line.jumps) {
        model.select(jump.first);
        ASSERT_TRUE(model.hasSelection()) << "no peg at " << jump.first;
        model.jumpOver(jump.second);
        // The expected count rises once per pass, so a refused jump stops the replay at the move
        // that failed.
        ASSERT_EQ(model.jumps, ++jumps) << "refused: from " << jump.first << " over " << jump.second;
    }
    EXPECT_EQ(model.pegCount, 1);
    EXPECT_TRUE(model.won);
    const std::string victory = "showVictory " + std::to_string(jumps) + " " + std::to_string(jumps);
    // Comparing with a one-element list also fails on a second victory call.
    EXPECT_EQ(view.only("showVictory"), std::vector<std::string>{victory});
    EXPECT_EQ(view.calls.back(), victory) << "the victory comes with the last jump";
    EXPECT_EQ(pegWins, winsBefore + (s.level == 2 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Shipped, PegBoards, ::testing::ValuesIn(allSettings()),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             std::string name = info.param.name();
                             // Test names allow no hyphen. Index 2 holds it as long as dims is one
                             // digit: "b2-0w" becomes "b2_0w".
                             name[2] = '_';
                             return name;
                         });

TEST(PegBoardsDifficulty, LevelsGrowInPegsAndDimensions)
{
    // More pegs means a longer game: every level has more than the one below
    // it, and every level of a bigger board more than the same level of a
    // smaller one.
    int pegs[5][3][2] = {};
    // The table is filled before anything is compared. It is indexed by dims itself, so rows 0 and
    // 1 stay unused.
    for (const Setting& s : allSettings()) {
        const std::string text = readFile(std::string(ZENDREL_SOURCE_DIR) + "/data/" + s.name() + ".peg");
        pegs[s.dims][s.level][s.wrap] = int(std::count(text.begin(), text.end(), 'x'));
    }
    for (int dims = 2; dims <= 4; ++dims) {
        for (int wrap = 0; wrap <= 1; ++wrap) {
            for (int level = 0; level <= 2; ++level) {
                if (level > 0) {
                    EXPECT_GT(pegs[dims][level][wrap], pegs[dims][level - 1][wrap]) << dims << level << wrap;
                }
                // Wrap is held equal in both comparisons: 3-D level 1 must beat 3-D level 0 and
                // 2-D level 1.
                if (dims > 2) {
                    EXPECT_GT(pegs[dims][level][wrap], pegs[dims - 1][level][wrap]) << dims << level << wrap;
                }
            }
        }
    }
}
