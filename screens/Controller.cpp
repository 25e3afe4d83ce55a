// The one interface every screen's controller answers, and the screen switch.
#include "screens/Controller.h"

#include <SDL.h>

namespace Morvath_Zendrel {

Controller::Controller(Board* board, int dims, int level, bool wrap)
    : board(board), dims(dims), level(level), wrap(wrap)
{
}

Controller::~Controller() = default;

void postScreenSwitch(int code)
{
    SDL_Event event = {};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    SDL_PushEvent(&event);
}

}  // namespace Morvath_Zendrel
