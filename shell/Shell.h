// The program's life: start-up, the one event loop, the screen switches and
// the shut-down. main() only hands it the argument count.
#pragma once

#include <SDL.h>

#include "board/Board.h"

namespace Morvath_Zendrel {

class Controller;
class Sound;

constexpr int exitInitFailed = 39;
constexpr int exitVideoFailed = 56;

// Builds the controller a screen-switch code names; every code outside 0..5
// opens the main menu. Games start with 2 dimensions, level 0 and wrap on.
Controller* createController(int code, SDL_Surface* screen, Sound* sound, Board* board);

// Shift or Meta held turns a button into the next one, so a Shift-click
// counts as a secondary click.
int effectiveButton(int button, SDLMod modifiers);

class Shell {
public:
    Shell() = default;
    ~Shell();

    // Starts SDL, opens the screen (full screen when argc <= 1), creates the
    // sound, seeds rand and queues the switch to the main menu. Returns 0, or
    // the exit status of a failure after printing its message.
    int startUp(int argc);

    // Handles one event; false once the loop should end.
    bool dispatch(const SDL_Event& event);

    // Waits for events until a quit, then shuts down; returns the exit status.
    int run();

    // Destroys the controller, then the sound, then shuts SDL down.
    void shutDown();

    // The mode asked for; tests ask for impossible ones.
    int width = 800;
    int height = 600;

    SDL_Surface* screen = nullptr;
    Sound* sound = nullptr;
    Board board;
    Controller* controller = nullptr;

private:
    bool running = false;

    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;
};

}  // namespace Morvath_Zendrel
