// The Life screen's controller.
#include "games/life/LifeController.h"

#include "board/Layout.h"

namespace Morvath_Zendrel {

LifeController::LifeController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : Controller(board, dims, level, wrap), view(screen, sound, board, dims, level, wrap), model(nullptr)
{
    view.transition(false);
    createGame();
}

LifeController::~LifeController()
{
    view.transition(true);
    delete model;
}

void LifeController::createGame()
{
    delete model;
    model = nullptr;
    model = new LifeModel(board, dims, level, wrap, &view);
}

void LifeController::setDimensions(int d)
{
    if (d == dims)
        return;
    dims = d;
    createGame();
}

void LifeController::setLevel(int l)
{
    if (l == level)
        return;
    level = l;
    createGame();
}

void LifeController::setWrap(bool w)
{
    if (w == wrap)
        return;
    wrap = w;
    createGame();
}

void LifeController::newGame() { createGame(); }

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
