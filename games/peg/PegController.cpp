// The Peg screen's controller.
#include "games/peg/PegController.h"

#include "board/Layout.h"
#include "games/peg/PegModel.h"

namespace Morvath_Zendrel {

PegController::PegController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : Controller(board, dims, level, wrap), view(screen, sound, board, dims, level, wrap), model(nullptr)
{
    view.transition(false);
    createGame();
}

PegController::~PegController()
{
    view.transition(true);
    delete model;
}

void PegController::createGame()
{
    delete model;
    model = nullptr;
    model = new PegModel(board, dims, level, wrap, &view);
}

void PegController::setDimensions(int d)
{
    if (d == dims)
        return;
    dims = d;
    createGame();
}

void PegController::setLevel(int l)
{
    if (l == level)
        return;
    level = l;
    createGame();
}

void PegController::setWrap(bool w)
{
    if (w == wrap)
        return;
    wrap = w;
    createGame();
}

void PegController::newGame() { createGame(); }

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
