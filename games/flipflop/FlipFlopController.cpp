// FlipFlop's screen controller.
#include "games/flipflop/FlipFlopController.h"

#include "board/Layout.h"

namespace Morvath_Zendrel {

FlipFlopController::FlipFlopController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level,
                                       bool wrap)
    : Controller(board, dims, level, wrap), view(screen, sound, board, dims, level, wrap), model(nullptr)
{
    view.transition(false);
    createGame();
}

FlipFlopController::~FlipFlopController()
{
    view.transition(true);
    delete model;
}

void FlipFlopController::createGame()
{
    delete model;
    model = nullptr;
    model = new FlipFlopModel(board, dims, level, wrap, &view);
}

void FlipFlopController::setDimensions(int d)
{
    if (d != dims) {
        dims = d;
        createGame();
    }
}

void FlipFlopController::setLevel(int l)
{
    if (l != level) {
        level = l;
        createGame();
    }
}

void FlipFlopController::setWrap(bool w)
{
    if (w != wrap) {
        wrap = w;
        createGame();
    }
}

void FlipFlopController::newGame() { createGame(); }

void FlipFlopController::mouseEvent(bool released, int x, int y, int button)
{
    if (view.panelMouse(this, released, x, y, button))
        return;
    CellIndex cell;
    if (!released && pixelToCell(unsigned(x), unsigned(y), dims, cell))
        model->press(cell, true);
}

}  // namespace Morvath_Zendrel
