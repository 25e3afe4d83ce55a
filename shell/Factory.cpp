// Which controller each screen-switch code builds.
#include "screens/MainMenu.h"
#include "shell/Shell.h"

namespace Morvath_Zendrel {

Controller* createController(int code, SDL_Surface* screen, Sound* sound, Board* board)
{
    (void)sound;
    // Compared unsigned, so every negative code opens the menu.
    switch (unsigned(code)) {
    default:
        return new MainMenuController(screen, board);
    }
}

}  // namespace Morvath_Zendrel
