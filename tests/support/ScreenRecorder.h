// Sees what reaches the screen and the clock: the test binary is linked with
// SDL_UpdateRect and SDL_Delay wrapped, and while a ScreenRecorder exists
// every screen update and every pause is written down. Pauses are counted,
// not slept, while recording; without a recorder both calls go through to SDL
// unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Morvath_Zendrel {
namespace testing_support {

// One SDL_UpdateRect call as the program made it; (0, 0, 0, 0) is the whole
// screen.
struct Update {
    int x, y, w, h;
    bool operator==(const Update& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator!=(const Update& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Update& u);

constexpr Update wholeScreen = {0, 0, 0, 0};

class ScreenRecorder {
public:
    ScreenRecorder();
    ~ScreenRecorder();

    // What was seen since the recorder was made or last cleared, in order.
    const std::vector<Update>& updates() const;
    const std::vector<uint32_t>& delays() const;
    // Updates and pauses together, in the order they happened: "update x y w h"
    // and "delay ms".
    const std::vector<std::string>& events() const;
    void clear();

    // Runs action at every pause from now on, after it is written down, with
    // the pause's length: what the player does while the program sleeps.
    void duringPauses(std::function<void(uint32_t ms)> action);

    // What the player sees: a copy of the screen that takes each update's
    // rectangle as the update is made, black where no update has reached.
    // Null before any update.
    const SDL_Surface* shown() const;

private:
    ScreenRecorder(const ScreenRecorder&) = delete;
    ScreenRecorder& operator=(const ScreenRecorder&) = delete;
};

}  // namespace testing_support
}  // namespace Morvath_Zendrel
