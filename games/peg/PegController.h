// The Peg screen: panel events first, then presses on the board turned into
// taking away, selecting and jumping.
#pragma once

#include "games/peg/PegModel.h"
#include "games/peg/PegView.h"
#include "screens/GameController.h"

namespace Morvath_Zendrel {

class PegController : public GameController<PegView, PegModel> {
public:
    using GameController::GameController;
    void mouseEvent(bool released, int x, int y, int button) override;
};

}  // namespace Morvath_Zendrel
