// FlipFlop's screen controller: a press of any button on a cell presses it.
#pragma once

#include "games/flipflop/FlipFlopModel.h"
#include "games/flipflop/FlipFlopView.h"
#include "screens/GameController.h"

namespace Morvath_Zendrel {

class FlipFlopController : public GameController<FlipFlopView, FlipFlopModel> {
public:
    using GameController::GameController;
    void mouseEvent(bool released, int x, int y, int button) override;
};

}  // namespace Morvath_Zendrel
