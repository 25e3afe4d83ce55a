// The web page's side of Platform.h, built by Emscripten only (web/). The
// program runs on the page's only thread, so while it waits it returns control
// to the browser (Asyncify unwinds the stack and rewinds it on waking) and is
// woken by the next mouse button, key or touch on the page, or after a short
// while to look at whatever else SDL queued. SDL_Delay's pauses give the page
// its turn the same way.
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

// A page's queue is an array with no such bound as a desktop's, and the wait
// above wakes only for buttons, keys and touches anyway.
void keepOnlyUsedEvents() {}

// A page has no audio thread to outlive the program; the page's own end of the
// run (SDL_Quit in web/zendrel.js) stops the sound.
void closeSoundAtExit() {}

// A page has no window of its own, and its SDL no icon call.
void setWindowIcon() {}

// A page's surfaces are canvases that the browser blits in its own format
// (and Emscripten's SDL has no SDL_DisplayFormat).
SDL_Surface* displayFormatCopy(SDL_Surface*) { return nullptr; }

bool composingPays() { return false; }

}  // namespace Morvath_Zendrel
