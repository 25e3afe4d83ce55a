// The BombSquad screen's controller.
#include "games/bombsquad/BombSquadController.h"

#include "board/Layout.h"
#include "games/bombsquad/BombSquadModel.h"

namespace Morvath_Zendrel {

BombSquadController::BombSquadController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level,
                                         bool wrap)
    : Controller(board, dims, level, wrap), view(screen, sound, board, dims, level, wrap)
{
    view.transition(false);
    createGame();
}

BombSquadController::~BombSquadController()
{
    view.transition(true);
    delete model;
    model = nullptr;
}

void BombSquadController::createGame()
{
    delete model;
    model = nullptr;
    model = new BombSquadModel(board, dims, level, wrap, &view);
}

void BombSquadController::setDimensions(int d)
{
    if (d != dims) {
        dims = d;
        createGame();
    }
}

void BombSquadController::setLevel(int l)
{
    if (l != level) {
        level = l;
        createGame();
    }
}

void BombSquadController::setWrap(bool w)
{
    if (w != wrap) {
        wrap = w;
        createGame();
    }
}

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
