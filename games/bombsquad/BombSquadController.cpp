// The BombSquad screen's controller.
#include "games/bombsquad/BombSquadController.h"

#include "board/Layout.h"

namespace Morvath_Zendrel {

void BombSquadController::newGame()
{
    view.revealAll = false;
    view.syncPanel();
    createGame();
}

void BombSquadController::mouseEvent(bool released, int x, int y, int button)
{
    if (view.panelMouse(this, released, x, y, button))
        return;
    CellIndex cell;
    // A negative coordinate becomes a huge unsigned one, which is on no cell.
    if (released || !pixelToCell(unsigned(x), unsigned(y), dims, cell))
        return;
    if (button == 1)
        model->uncover(cell, true);
    else
        model->toggleFlag(cell);
}

}  // namespace Morvath_Zendrel
