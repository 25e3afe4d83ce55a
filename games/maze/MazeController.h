// The Maze screen's controller: panel events to the frame, a press on a cell
// with any button moves the player towards it.
#pragma once

#include "games/maze/MazeModel.h"
#include "games/maze/MazeView.h"
#include "screens/GameController.h"

namespace Morvath_Zendrel {

class MazeController : public GameController<MazeView, MazeModel> {
public:
    using GameController::GameController;
    void mouseEvent(bool released, int x, int y, int button) override;
};

}  // namespace Morvath_Zendrel
