// Any bytes as a Peg board file, then the same bytes as a stream of presses:
// reading must stay within the board's 256 words and no move may corrupt it.
#include <cstddef>
#include <cstdint>

#include "FuzzData.h"
#include "games/peg/PegModel.h"

using namespace Morvath_Zendrel;

namespace {

std::string folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = enterFuzzDataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int dims = 2 + data[0] % 3;
    const int level = (data[0] / 3) % 3;
    const bool wrap = data[0] & 0x80;
    char name[32];
    std::snprintf(name, sizeof name, "b%d-%d%c.peg", dims, level, wrap ? 'w' : 'n');
    writeFile(folder + name, data + 1, size - 1);

    Board board;
    PegModel model(&board, dims, level, wrap, nullptr);
    const CellIndex cells = CellIndex(cellCount[dims]);
    for (size_t i = 1; i < size; ++i) {
        const CellIndex cell = data[i] % cells;
        if ((data[i] & 1) && model.hasSelection())
            model.jumpOver(cell);
        else
            model.select(cell);
        if (model.pegCount < -1 || model.jumps > 256 || (model.hasSelection() && model.selected >= cells))
            __builtin_trap();
    }
    std::remove((folder + name).c_str());
    return 0;
}
