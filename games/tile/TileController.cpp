// The Tile screen's controller.
#include "games/tile/TileController.h"

#include "board/Layout.h"
#include "screens/Help.h"

namespace Morvath_Zendrel {

void TileController::mouseEvent(bool released, int x, int y, int button)
{
    // While the winning arrangement is up, nothing reaches the panel or the
    // board; the first release of any button puts the board back.
    if (view.showingSolved()) {
        if (released)
            view.setShowSolved(false);
        return;
    }
    if (button != 1) {
        // While help is open the board area belongs to its page, which takes
        // every button there as the other games' pages do; the winning
        // arrangement is never drawn over it.
        if (view.help) {
            view.help->pageMouse(released, x, y, button);
            return;
        }
        if (!released)
            view.setShowSolved(true);
        return;
    }
    if (view.panelMouse(this, released, x, y, button))
        return;
    CellIndex cell;
    if (!pixelToCell(unsigned(x), unsigned(y), dims, cell) || released)
        return;
    model->slide(cell);
}

}  // namespace Morvath_Zendrel
