// Waiting for events in a browser. The program runs on the page's only thread,
// so while it waits it returns control to the browser (Asyncify unwinds the
// stack and rewinds it on waking) and is woken by the next mouse button or key
// on the page, or after a short while to look at whatever else SDL queued.
// SDL_Delay's pauses give the page its turn the same way.
#ifdef __EMSCRIPTEN__

#include "shell/Platform.h"

#include <SDL_image.h>

// From web/zendrel.js: sleeps until input reaches the page or the time is up.
extern "C" void zendrel_wait_for_input(int milliseconds);

namespace Morvath_Zendrel {

namespace {

// Long enough to cost nothing while the page is idle, short enough that an
// event no listener wakes us for is still handled promptly.
constexpr int idleWakeMs = 250;

}  // namespace

bool waitEvent(SDL_Event* event)
{
    while (SDL_PollEvent(event) == 0)
        zendrel_wait_for_input(idleWakeMs);
    return true;
}

SDL_Surface* decodeImage(const std::string& path, const std::string&) { return IMG_Load(path.c_str()); }

}  // namespace Morvath_Zendrel

#endif
