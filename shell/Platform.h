// Where the program's life differs between a desktop and a web page: how the
// event loop waits, which events SDL may queue, what must happen at exit and
// how images are converted for blitting. CMake builds one of the two
// definitions: Platform.cpp for a desktop, PlatformWeb.cpp for a web page.
#pragma once

#include <SDL.h>

namespace Morvath_Zendrel {

// Waits for the next event and fills it in; false when waiting failed, which
// ends the loop. On a desktop this is SDL_WaitEvent. In a browser the page
// must get its turn while the program waits, so the wait hands control back to
// the browser until a mouse button or a key arrives.
bool waitEvent(SDL_Event* event);

// Lets into SDL's queue only the events the loop acts on (called once, after
// SDL starts).
void keepOnlyUsedEvents();

// Run at exit, before the libraries unload.
void closeSoundAtExit();

// A copy of image in the screen's pixel format (SDL_DisplayFormat), or null
// where it cannot be made or there is nothing to convert: a web page's
// surfaces are canvases that the browser blits in its own format.
SDL_Surface* displayFormatCopy(SDL_Surface* image);

}  // namespace Morvath_Zendrel
