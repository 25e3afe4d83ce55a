// The Peg screen's controller.
#include "games/peg/PegController.h"

#include "board/Layout.h"

namespace Morvath_Zendrel {

void PegController::mouseEvent(bool released, int x, int y, int button)
{
    if (view.panelMouse(this, released, x, y, button))
        return;
    if (released)
        return;
    CellIndex cell;
    if (!pixelToCell(unsigned(x), unsigned(y), dims, cell))
        return;
    // Only the plain left button jumps: Shift or another button always selects.
    if (button <= 1 && model->hasSelection())
        model->jumpOver(cell);
    else
        model->select(cell);
}

}  // namespace Morvath_Zendrel
