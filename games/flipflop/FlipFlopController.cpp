// FlipFlop's screen controller.
#include "games/flipflop/FlipFlopController.h"

#include "board/Layout.h"

namespace Morvath_Zendrel {

// Offers each mouse event to the panel first, then turns a press that falls on a cell into a
// player's move.
void FlipFlopController::mouseEvent(bool released, int x, int y, int button)
{
    if (view.panelMouse(this, released, x, y, button))
        return;
    CellIndex cell;
    if (!released && pixelToCell(unsigned(x), unsigned(y), dims, cell))
        model->press(cell, true);
}

}  // namespace Morvath_Zendrel
