// Where the player is, taken from the screen on show and built again from a
// record (SavedGame.h): the web page keeps the game through a reload with it.
// Only where the platform keeps games (a web page) does the shell use it: the
// desktop program starts at the menu every run and saves nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/Board.h"
#include "shell/SavedGame.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

class Controller;
class Sound;

// Where the player is on the screen controller shows: false for no screen,
// or a game between two models.
bool captureGame(const Controller* controller, SavedGame& saved);

// The screen saved describes, drawn as the player left it: the game with its
// settings, board and counters (the pressed panel button, Tile's winning
// arrangement held up and a victory or defeat picture are all let go, so the
// screen is the state they lead to), the help page over it, and helpTrail and
// pegWins as they were. The random numbers are left to the caller.
Controller* restoreGame(const SavedGame& saved, SDL_Surface* screen, Sound* sound, Board* board);

// The page's keeper of the record. It looks at the game only at settled
// moments (the program about to wait for an event, or about to hold a
// victory or defeat picture): when the state differs from the last it saw, it
// reseeds rand with a seed rand() draws and writes a new record holding that
// seed. A run restored from the record seeds rand the same way, so both go on
// drawing the same numbers; and since both reseed at the same moments of the
// same moves, the numbers stay the same however often the page saves.
class Keeper {
public:
    enum class Start { nothing, restored, refused, otherVersion };

    // The first screen from a record, or null (refused: the caller opens the
    // menu). Seeds rand from the record.
    Controller* start(const uint8_t* bytes, size_t size, SDL_Surface* screen, Sound* sound, Board* board,
                      Start& how);

    // The first screen from a record already read and taken (bytes is that
    // record). Seeds rand from it.
    Controller* resume(const SavedGame& saved, const uint8_t* bytes, size_t size, SDL_Surface* screen, Sound* sound,
                       Board* board);

    // True when the game on show changed since the last look; record() is
    // then the new record.
    bool settle(const Controller* current);

    const std::vector<uint8_t>& record() const { return bytes; }

private:
    std::vector<uint8_t> lastState;  // the record of the state with seed 0
    std::vector<uint8_t> bytes;
};

// The first screen, where the player left the game the last time the page
// ran, or null for the menu: null at once where the platform keeps no games
// (a desktop). Otherwise it reads the kept record (one refused starts the
// menu, says so once on the console and tells the page), and from then on
// hands the platform a new record at each settled moment when the game on
// show changed; current is where the shell holds the screen on show.
Controller* startKeptGame(SDL_Surface* screen, Sound* sound, Board* board, Controller* const* current);

}  // namespace Morvath_Zendrel
