// Waiting for events on a desktop: SDL's own blocking wait.
#ifndef __EMSCRIPTEN__

#include "shell/Platform.h"

namespace Morvath_Zendrel {

bool waitEvent(SDL_Event* event) { return SDL_WaitEvent(event) == 1; }

}  // namespace Morvath_Zendrel

#endif
