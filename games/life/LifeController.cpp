// The Life screen's controller.
#include "games/life/LifeController.h"

#include "board/Layout.h"

namespace Morvath_Zendrel {

void LifeController::mouseEvent(bool released, int x, int y, int button)
{
    if (view.panelMouse(this, released, x, y, button))
        return;
    // Releases do nothing: every action happens on the press.
    if (released)
        return;
    if (button != 1) {
        model->step();
        return;
    }
    CellIndex cell;
    if (pixelToCell(unsigned(x), unsigned(y), dims, cell))
        model->toggle(cell, true);
}

}  // namespace Morvath_Zendrel
