// The Life screen: a left press on a cell toggles it, any other button
// passes one generation.
#pragma once

#include "games/life/LifeModel.h"
#include "games/life/LifeView.h"
#include "screens/GameController.h"

namespace Morvath_Zendrel {

class LifeController : public GameController<LifeView, LifeModel> {
public:
    using GameController::GameController;
    void mouseEvent(bool released, int x, int y, int button) override;
};

}  // namespace Morvath_Zendrel
