// The Tile screen's controller.
#include "games/tile/TileController.h"

#include "board/Layout.h"

namespace Morvath_Zendrel {

TileController::TileController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : Controller(board, dims, level, wrap), view(screen, sound, board, dims, level, wrap), model(nullptr)
{
    view.transition(false);
    createGame();
}

TileController::~TileController()
{
    view.transition(true);
    delete model;
}

void TileController::createGame()
{
    delete model;
    model = nullptr;
    model = new TileModel(board, dims, level, wrap, &view);
}

void TileController::setDimensions(int d)
{
    if (d == dims)
        return;
    dims = d;
    createGame();
}

void TileController::setLevel(int l)
{
    if (l == level)
        return;
    level = l;
    createGame();
}

void TileController::setWrap(bool w)
{
    if (w == wrap)
        return;
    wrap = w;
    createGame();
}

void TileController::newGame() { createGame(); }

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
