// The recorded winning lines of the shipped Peg boards, one for each board:
// tests/data/peg/<board>.sol (made by tools/pegboards/), "remove <cell>", then
// one "jump <from> <over>" line per jump. No SDL, so every test binary can
// replay one.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"

namespace Morvath_Zendrel {
namespace testing_support {

struct PegSolution {
    bool ok = false;  // the whole file read as a line of this form
    CellIndex first = 0;
    std::vector<std::pair<CellIndex, CellIndex>> jumps;

    // Every cell a player presses, in order: the peg taken away, then the
    // peg that jumps and the peg jumped over for each jump.
    std::vector<CellIndex> presses() const
    {
        std::vector<CellIndex> out = {first};
        for (const auto& jump : jumps) {
            out.push_back(jump.first);
            out.push_back(jump.second);
        }
        return out;
    }
};

// The recorded line of a board named as its file is ("b2-2w").
inline PegSolution readPegSolution(const std::string& board)
{
    PegSolution line;
    std::ifstream in(std::string(ZENDREL_SOURCE_DIR) + "/tests/data/peg/" + board + ".sol");
    std::string word;
    if (!(in >> word) || word != "remove" || !(in >> line.first))
        return line;
    CellIndex from = 0, over = 0;
    while (in >> word) {
        if (word != "jump" || !(in >> from >> over))
            return line;
        line.jumps.emplace_back(from, over);
    }
    line.ok = true;
    return line;
}

}  // namespace testing_support
}  // namespace Morvath_Zendrel
