// The Maze screen's controller.
#include "games/maze/MazeController.h"

#include "board/Layout.h"
#include "games/maze/MazeModel.h"

namespace Morvath_Zendrel {

MazeController::MazeController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : Controller(board, dims, level, wrap), view(screen, sound, board, dims, level, wrap)
{
    view.transition(false);
    createGame();
}

MazeController::~MazeController()
{
    view.transition(true);
    delete model;
    model = nullptr;
}

void MazeController::createGame()
{
    delete model;
    model = nullptr;
    model = new MazeModel(board, dims, level, wrap, &view);
}

void MazeController::setDimensions(int d)
{
    if (d != dims) {
        dims = d;
        createGame();
    }
}

void MazeController::setLevel(int l)
{
    if (l != level) {
        level = l;
        createGame();
    }
}

void MazeController::setWrap(bool w)
{
    if (w != wrap) {
        wrap = w;
        createGame();
    }
}

void MazeController::newGame() { createGame(); }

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
