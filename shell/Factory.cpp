// Which controller each screen-switch code builds.
#include "games/bombsquad/BombSquadController.h"
#include "games/flipflop/FlipFlopController.h"
#include "games/life/LifeController.h"
#include "games/maze/MazeController.h"
#include "games/peg/PegController.h"
#include "games/tile/TileController.h"
#include "screens/MainMenu.h"
#include "shell/Shell.h"

namespace Morvath_Zendrel {

// Hands the caller a new controller to own, and never null, since a code without a case still gets
// the menu. The last three arguments are the board's dimensions, the level and wrap, in the order
// restoreGame passes its saved settings, so a game opened here starts with 2 dimensions at level 0
// with wrap on.
Controller* createController(int code, SDL_Surface* screen, Sound* sound, Board* board)
{
    // Compared unsigned, so every negative code opens the menu.
    switch (unsigned(code)) {
    case flipFlopScreen:
        return new FlipFlopController(screen, sound, board, 2, 0, true);
    case bombSquadScreen:
        return new BombSquadController(screen, sound, board, 2, 0, true);
    case mazeScreen:
        return new MazeController(screen, sound, board, 2, 0, true);
    case pegScreen:
        return new PegController(screen, sound, board, 2, 0, true);
    case tileScreen:
        return new TileController(screen, sound, board, 2, 0, true);
    case lifeScreen:
        return new LifeController(screen, sound, board, 2, 0, true);
    default:
        return new MainMenuController(screen, board);
    }
}

}  // namespace Morvath_Zendrel
