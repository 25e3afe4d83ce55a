// The Maze screen's controller.
#include "games/maze/MazeController.h"

#include "board/Layout.h"

namespace Morvath_Zendrel {

void MazeController::mouseEvent(bool released, int x, int y, int button)
{
    if (view.panelMouse(this, released, x, y, button))
        return;
    CellIndex cell;
    // A negative coordinate becomes a huge unsigned one, which is on no cell.
    if (!released && pixelToCell(unsigned(x), unsigned(y), dims, cell))
        model->moveTo(cell);
}

}  // namespace Morvath_Zendrel
