// The saved game's record: writing it, and reading it back only when every
// field is one the game could hold.
#include "shell/SavedGame.h"

#include <cstring>

#include "games/bombsquad/BombSquadModel.h"
#include "games/flipflop/FlipFlopModel.h"
#include "games/maze/MazeModel.h"
#include "games/peg/PegModel.h"
#include "screens/Controller.h"

namespace Morvath_Zendrel {

namespace {

const uint8_t magic[4] = {'Z', 'd', 'r', 'K'};
// Stands in the one-byte screen field for every negative screen code; the reader turns it back
// into mainMenuScreen.
constexpr uint8_t menuByte = 255;
// Four bytes of magic, one each for version, screen, helpTrail and a zero, then pegWins and the
// seed as words. A menu record is just this and the checksum, 20 bytes.
constexpr size_t headerSize = 16;
constexpr size_t checksumSize = 4;

// Low byte first, as Reader::word expects: 258 is written as 2, 1, 0, 0.
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// Reads from a record whose length has been checked against every read.
class Reader {
public:
    Reader(const uint8_t* bytes, size_t size) : bytes(bytes), size(size) {}
    // Subtracting keeps a large n from overflowing a sum; it needs at to be no more than size.
    // byte and word check nothing themselves, so every read has to be covered by has or a length
    // check beforehand.
    bool has(size_t n) const { return n <= size - at; }
    uint8_t byte() { return bytes[at++]; }
    uint32_t word()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(bytes[at++]) << (8 * i);
        return v;
    }
    size_t at = 0;

private:
    const uint8_t* bytes;
    size_t size;
};

bool isFlag(int32_t v) { return v == 0 || v == 1; }

bool pageCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Every word 0 or 1; returns how many are 1, or -1.
int32_t countOnes(const SavedGame& s, int32_t n)
{
    int32_t ones = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (s.cells[i] > 1)
            return -1;
        ones += int32_t(s.cells[i]);
    }
    return ones;
}

// The stored counters are checked against the board they describe. The table holds three levels
// for each number of dimensions, so dims 3 at level 1 is entry 10.
bool flipFlopFits(const SavedGame& s, int32_t n)
{
    const int32_t lit = countOnes(s, n);
    const int32_t* v = s.values;  // litCount, moves, par, won
    return lit >= 0 && v[0] == lit && v[1] >= 0 && v[2] == pressCount[s.dims * 3 + s.level] && isFlag(v[3]);
}

// Counts everything again from the cells, so the bombs, the flags, the covered cells and the
// number in each cell must all agree with one another.
bool bombSquadFits(const SavedGame& s, int32_t n)
{
    const int32_t* v = s.values;  // bombCount, flagCount, coveredCount, gameOver
    int32_t bombs = 0, flags = 0, covered = 0;
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t w = s.cells[i];
        if (w & ~(bombCountMask | uncoveredBit | bombBit | flaggedBit))
            return false;
        if ((w & uncoveredBit) && (w & flaggedBit))
            return false;
        // While the game runs no bomb is uncovered.
        if ((w & uncoveredBit) && (w & bombBit) && v[3] == 0)
            return false;
        // The count bits must match the bombs around the cell under the saved wrap setting, and
        // this goes for cells that hold a bomb themselves too.
        CellIndex around[maxNeighbours];
        const unsigned count = neighbours(around, CellIndex(i), unsigned(s.dims), s.wrap);
        uint32_t near = 0;
        for (unsigned k = 0; k < count; ++k)
            near += (s.cells[around[k]] & bombBit) ? 1 : 0;
        if ((w & bombCountMask) != near)
            return false;
        bombs += (w & bombBit) ? 1 : 0;
        flags += (w & flaggedBit) ? 1 : 0;
        covered += (w & uncoveredBit) ? 0 : 1;
    }
    return bombs == bombTable[s.dims * 3 + s.level] && v[0] == bombs && v[1] == flags && v[2] == covered &&
           isFlag(v[3]);
}

bool mazeFits(const SavedGame& s, int32_t n)
{
    const int32_t* v = s.values;  // position, goal, steps, revisits, finished
    // The goal is not free: it lies at 2 along each axis in use with wrap and at 3 without, unused
    // axes staying 0. Two dimensions without wrap give (3, 3, 0, 0).
    Coords far = {{0, 0, 0, 0}};
    for (int32_t axis = 0; axis < s.dims; ++axis)
        far.c[axis] = s.wrap ? 2 : 3;
    const int32_t goal = int32_t(packCoords(far));
    if (v[0] < 0 || v[0] >= n || v[1] != goal || v[2] < 0 || v[3] < 0 || v[3] > v[2] || !isFlag(v[4]))
        return false;
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t w = s.cells[i];
        if (w & ~(parentMask | hasParentBit | markedBit | playerBit | goalBit | allWalls))
            return false;
        // Both comparisons work in both directions: the marked cell must carry the bit and no
        // other cell may, so there is exactly one player and one goal.
        if (((w & playerBit) != 0) != (i == v[0]) || ((w & goalBit) != 0) != (i == goal))
            return false;
    }
    return true;
}

bool pegFits(const SavedGame& s, int32_t n)
{
    const int32_t* v = s.values;  // selected, pegCount, jumps, starting, won
    // selected may equal n, one past the last cell, which means no peg is chosen. The loop below
    // then finds no index equal to it and so refuses a selected bit anywhere.
    if (v[0] < 0 || v[0] > n || v[2] < 0 || !isFlag(v[3]) || !isFlag(v[4]))
        return false;
    // Before the first peg is taken away nothing has moved or been chosen.
    if (v[3] == 1 && (v[2] != 0 || v[0] != n))
        return false;
    int32_t pegs = 0;
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t w = s.cells[i];
        // A cell is either 0, a hole, a peg or a selected peg; no other mix of bits passes.
        if (w != 0 && w != pegHoleBit && w != pegPegBit && w != (pegPegBit | pegSelectedBit))
            return false;
        if (((w & pegSelectedBit) != 0) != (i == v[0]))
            return false;
        pegs += (w & pegPegBit) ? 1 : 0;
    }
    return v[1] == pegs;
}

bool tileFits(const SavedGame& s, int32_t n)
{
    const int32_t* v = s.values;  // gap, moves, won
    if (v[1] < 0 || !isFlag(v[2]))
        return false;
    // Each tile once; the gap is where the highest number is (which also
    // keeps it on the board).
    bool seen[Board::size] = {};
    int32_t gap = -1;
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t t = s.cells[i];
        // The range test comes first because t then indexes seen. With n cells, all below n and
        // none repeated, every number must turn up once, so gap is always found by the end.
        if (t >= uint32_t(n) || seen[t])
            return false;
        seen[t] = true;
        if (t == uint32_t(n - 1))
            gap = i;
    }
    return v[0] == gap;
}

// Uses dims and level as table indexes, so the reader bounds both before calling it. Life has no
// counters to compare: any board of zeros and ones will do.
bool gameFits(const SavedGame& s)
{
    const int32_t n = cellCount[s.dims];
    switch (s.screen) {
    case flipFlopScreen:
        return flipFlopFits(s, n);
    case bombSquadScreen:
        return bombSquadFits(s, n);
    case mazeScreen:
        return mazeFits(s, n);
    case pegScreen:
        return pegFits(s, n);
    case tileScreen:
        return tileFits(s, n);
    case lifeScreen:
        return countOnes(s, n) >= 0;
    default:
        return false;
    }
}

}  // namespace

// Also serves as the test for a known game: -1 means there is no such screen. The writer and the
// reader both take the count from here, so changing one changes the record's layout and calls for
// a new savedGameVersion.
int savedValueCount(int32_t screen)
{
    switch (screen) {
    case flipFlopScreen:
    case bombSquadScreen:
        return 4;
    case mazeScreen:
    case pegScreen:
        return 5;
    case tileScreen:
        return 3;
    case lifeScreen:
        return 0;
    default:
        return -1;
    }
}

// An empty name does not fit; callers that allow no help page test for that themselves.
bool savedPageNameFits(const std::string& name)
{
    if (name.empty() || name.size() > savedPageLength)
        return false;
    for (char c : name) {
        if (!pageCharacter(c))
            return false;
    }
    return true;
}

// The common CRC-32, worked bit by bit without a table. Subtracting the low bit from 0 gives a
// mask of all ones or all zeros, which applies the polynomial only when that bit was set.
uint32_t savedGameChecksum(const uint8_t* bytes, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Returns an empty vector for a state that cannot be saved, which restoreGame uses as its validity
// test.
std::vector<uint8_t> writeSavedGame(const SavedGame& s)
{
    const bool game = s.screen >= 0;
    // Checked before writing, because dims indexes cellCount below and the page length has to fit
    // its byte.
    if (game && (s.dims < 2 || s.dims > 4 || savedValueCount(s.screen) < 0 ||
                 !(s.helpPage.empty() || savedPageNameFits(s.helpPage))))
        return {};
    // It is stored in one byte, where 256 would turn into 0 and the read at the end could not
    // tell.
    if (s.helpTrail < 0 || s.helpTrail > 255)
        return {};
    std::vector<uint8_t> out;
    out.reserve(headerSize + 5 + 256 + 1 + 4 * (size_t(savedMaxValues) + size_t(cellCount[4])) + checksumSize);
    out.insert(out.end(), magic, magic + 4);
    out.push_back(savedGameVersion);
    out.push_back(game ? uint8_t(s.screen) : menuByte);
    out.push_back(uint8_t(s.helpTrail));
    out.push_back(0);
    put32(out, uint32_t(s.pegWins));
    put32(out, s.seed);
    if (game) {
        out.push_back(uint8_t(s.dims));
        out.push_back(uint8_t(s.level));
        out.push_back(s.wrap ? 1 : 0);
        out.push_back(uint8_t(s.helpPage.size()));
        out.insert(out.end(), s.helpPage.begin(), s.helpPage.end());
        const int values = savedValueCount(s.screen);
        out.push_back(uint8_t(values));
        for (int i = 0; i < values; ++i)
            put32(out, uint32_t(s.values[i]));
        for (int32_t i = 0; i < cellCount[s.dims]; ++i)
            put32(out, s.cells[i]);
    }
    // The sum is worked out before put32 appends to out, so it covers everything but itself.
    put32(out, savedGameChecksum(out.data(), out.size()));
    // Only what the reader takes back is written.
    SavedGame check;
    if (readSavedGame(out.data(), out.size(), check) != SavedGameCheck::taken)
        return {};
    return out;
}

// Leaves saved as it was unless the answer is taken. The order of the checks decides which answer
// a bad record gets.
SavedGameCheck readSavedGame(const uint8_t* bytes, size_t size, SavedGame& saved)
{
    if (size < 4 || std::memcmp(bytes, magic, 4) != 0)
        return SavedGameCheck::foreign;
    if (size < 5)
        return SavedGameCheck::damaged;
    // Comes before the length and checksum checks, so a record laid out differently by another
    // version is reported as such and not as damaged.
    if (bytes[4] != savedGameVersion)
        return SavedGameCheck::otherVersion;
    if (size < headerSize + checksumSize)
        return SavedGameCheck::damaged;
    const size_t body = size - checksumSize;
    Reader checksum(bytes + body, checksumSize);
    if (checksum.word() != savedGameChecksum(bytes, body))
        return SavedGameCheck::damaged;

    // From here on the bytes are as they were written: what remains to refuse
    // is a field out of its bounds, or a length that does not add up.
    Reader in(bytes, body);
    in.at = 5;
    SavedGame s;
    const uint8_t screen = in.byte();
    s.screen = screen == menuByte ? int32_t(mainMenuScreen) : int32_t(screen);
    s.helpTrail = in.byte();
    if (in.byte() != 0)
        return SavedGameCheck::outOfBounds;
    s.pegWins = int32_t(in.word());
    s.seed = in.word();
    if (s.pegWins < 0)
        return SavedGameCheck::outOfBounds;
    // A menu record ends with the header; any byte more is refused.
    if (s.screen == mainMenuScreen) {
        if (in.at != body)
            return SavedGameCheck::damaged;
        saved = s;
        return SavedGameCheck::taken;
    }
    if (savedValueCount(s.screen) < 0)
        return SavedGameCheck::outOfBounds;

    // Covers the four single bytes read next: dims, level, wrap and the page length.
    if (!in.has(4))
        return SavedGameCheck::damaged;
    s.dims = in.byte();
    s.level = in.byte();
    const uint8_t wrap = in.byte();
    const uint8_t pageLength = in.byte();
    // Has to come before dims is used to look up cellCount.
    if (s.dims < 2 || s.dims > 4 || s.level < 0 || s.level > 2 || wrap > 1 || pageLength > savedPageLength)
        return SavedGameCheck::outOfBounds;
    s.wrap = wrap == 1;
    if (!in.has(pageLength))
        return SavedGameCheck::damaged;
    for (uint8_t i = 0; i < pageLength; ++i)
        s.helpPage.push_back(char(in.byte()));
    if (pageLength != 0 && !savedPageNameFits(s.helpPage))
        return SavedGameCheck::outOfBounds;

    if (!in.has(1))
        return SavedGameCheck::damaged;
    const uint8_t values = in.byte();
    if (int(values) != savedValueCount(s.screen))
        return SavedGameCheck::outOfBounds;
    const size_t cells = size_t(cellCount[s.dims]);
    // Demands the exact length, so the two loops below can read without asking: Tile, with 3
    // values on n cells, must have 12 + 4n bytes left.
    if (body - in.at != 4 * (size_t(values) + cells))
        return SavedGameCheck::damaged;
    for (uint8_t i = 0; i < values; ++i)
        s.values[i] = int32_t(in.word());
    for (size_t i = 0; i < cells; ++i)
        s.cells[i] = in.word();
    if (!gameFits(s))
        return SavedGameCheck::outOfBounds;
    saved = s;
    return SavedGameCheck::taken;
}

}  // namespace Morvath_Zendrel
