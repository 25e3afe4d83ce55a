// Where the player is, as a small record of our own: the screen on show (the
// menu, a game, a help page over a game), the game's settings, board and
// counters, the run's two values that open Life, and the seed the random
// numbers go on from. The web page keeps it in the browser's storage; the
// desktop program never writes or reads one.
//
// No SDL here: the reader runs in the fuzz target and in tests as it is.
//
// Layout, every number little-endian:
//
//   offset  size  field
//   0       4     magic "ZdrK"
//   4       1     version (savedGameVersion)
//   5       1     screen: 0..5 a game (the screen-switch codes), 255 the menu
//   6       1     helpTrail, 0..255
//   7       1     0 (room for flags; anything else is refused)
//   8       4     pegWins, 0..2^31-1
//   12      4     seed: rand() goes on as after srand(seed)
//   -- the menu stops here; a game goes on: --
//   16      1     dims, 2..4
//   17      1     level, 0..2
//   18      1     wrap, 0 or 1
//   19      1     L, the open help page's name length, 0..127 (0: no help open)
//   20      L     the page's name: letters, digits, '_' and '-'
//   20+L    1     V, the game's counters: exactly savedValueCount(screen)
//   21+L    4V    the counters (signed), in the order of the tables below
//   21+L+4V 4N    the board's words for the N = cellCount[dims] cells in play
//   -- then, for every record: --
//   end-4   4     CRC-32 (IEEE, as zlib computes it) of every byte before it
//
// Counters: FlipFlop litCount, moves, par, won; BombSquad bombCount,
// flagCount, coveredCount, gameOver; Maze position, goal, steps, revisits,
// finished; Peg selected, pegCount, jumps, starting, won; Tile gap, moves,
// won; Life none (its rule comes from the settings).
//
// A record is the whole of its bytes: a longer or shorter one is refused.
// The reader checks every field against its bounds and the board against the
// counters (a FlipFlop litCount is the number of lit words; Tile's words are
// each tile once and the gap is where the highest is; BombSquad's counts are
// its bombs' neighbours; ...), so a record it takes leads to a game the rules
// could have reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/Board.h"

namespace Morvath_Zendrel {

constexpr uint8_t savedGameVersion = 1;
constexpr int savedMaxValues = 5;
constexpr size_t savedPageLength = 127;
// No record is longer: a 4-D game with the longest page name.
constexpr size_t savedGameMaxSize = 21 + savedPageLength + 4 * savedMaxValues + 4 * Board::size + 4;

struct SavedGame {
    int32_t screen = -1;  // the screen-switch code; -1 the menu
    int32_t helpTrail = 0;
    int32_t pegWins = 0;
    uint32_t seed = 0;
    int32_t dims = 2;
    int32_t level = 0;
    bool wrap = true;
    std::string helpPage;  // empty: no help open
    int32_t values[savedMaxValues] = {};
    uint32_t cells[Board::size] = {};  // cells 0 .. cellCount[dims] - 1 count
};

// The counters a game's record holds; -1 for no game (the menu).
int savedValueCount(int32_t screen);

// The record of saved; empty when saved is no state the reader would take.
std::vector<uint8_t> writeSavedGame(const SavedGame& saved);

enum class SavedGameCheck {
    taken,
    foreign,       // not our magic
    otherVersion,  // ours, from another version of the format
    damaged,       // wrong length or checksum
    outOfBounds,   // a field no game of ours could hold
};

// Fills saved from the record only when every check passes.
SavedGameCheck readSavedGame(const uint8_t* bytes, size_t size, SavedGame& saved);

// CRC-32 as zlib computes it (reflected, polynomial 0xEDB88320).
uint32_t savedGameChecksum(const uint8_t* bytes, size_t size);

// Whether a page name is one the reader takes: 1..127 letters, digits, '_'
// and '-', so that it names a file of the data folder and nothing else.
bool savedPageNameFits(const std::string& name);

}  // namespace Morvath_Zendrel
