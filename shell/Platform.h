// The one place the program's life differs between a desktop and a web page:
// how the event loop waits for the next event.
#pragma once

#include <SDL.h>

namespace Morvath_Zendrel {

// Waits for the next event and fills it in; false when waiting failed, which
// ends the loop. On a desktop this is SDL_WaitEvent. In a browser the page
// must get its turn while the program waits, so the wait hands control back to
// the browser until a mouse button or a key arrives (PlatformWeb.cpp).
bool waitEvent(SDL_Event* event);

}  // namespace Morvath_Zendrel
