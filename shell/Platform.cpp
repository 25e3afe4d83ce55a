// Waiting for events on a desktop: SDL's own blocking wait.
#ifndef __EMSCRIPTEN__

#include "shell/Platform.h"

namespace Morvath_Zendrel {

// Any result but 0 counts as an event, as the loop has always taken it.
bool waitEvent(SDL_Event* event) { return SDL_WaitEvent(event) != 0; }

}  // namespace Morvath_Zendrel

#endif
