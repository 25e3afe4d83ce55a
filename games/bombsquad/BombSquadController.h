// The BombSquad screen's controller: panel events to the frame, a left press
// on a cell uncovers it, any other press flags it.
#pragma once

#include "games/bombsquad/BombSquadModel.h"
#include "games/bombsquad/BombSquadView.h"
#include "screens/GameController.h"

namespace Morvath_Zendrel {

class BombSquadController : public GameController<BombSquadView, BombSquadModel> {
public:
    using GameController::GameController;
    void mouseEvent(bool released, int x, int y, int button) override;
    // Hides the board again before the new game is laid.
    void newGame() override;
};

}  // namespace Morvath_Zendrel
