// Waiting for events on a desktop: SDL's own blocking wait; images decoded
// from the bytes read.
#ifndef __EMSCRIPTEN__

#include "shell/Platform.h"

#include <SDL_image.h>

namespace Morvath_Zendrel {

// Any result but 0 counts as an event, as the loop has always taken it.
bool waitEvent(SDL_Event* event) { return SDL_WaitEvent(event) != 0; }

SDL_Surface* decodeImage(const std::string&, const std::string& bytes)
{
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return memory ? IMG_Load_RW(memory, 1) : nullptr;
}

}  // namespace Morvath_Zendrel

#endif
