// Any bytes as a saved game's record. Two ways in: as they are (almost all
// stop at the checksum), and with a right checksum written over their last
// four bytes, so that the field checks behind it see every kind of input. A
// record the reader takes must be one the writer writes back byte for byte.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "shell/SavedGame.h"

using namespace Morvath_Zendrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SavedGame saved;
    readSavedGame(data, size, saved);
    if (size < 4)
        return 0;
    std::vector<uint8_t> record(data, data + size);
    const uint32_t sum = savedGameChecksum(record.data(), size - 4);
    for (int i = 0; i < 4; ++i)
        record[size - 4 + i] = uint8_t(sum >> (8 * i));
    if (readSavedGame(record.data(), record.size(), saved) == SavedGameCheck::taken) {
        // Whatever was taken lies inside its bounds, so it writes back the same.
        if (writeSavedGame(saved) != record)
            __builtin_trap();
    }
    return 0;
}
