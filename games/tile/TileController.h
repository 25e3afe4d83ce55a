// The Tile screen: left presses on the board slide tiles, any other button
// shows the winning arrangement until the next release.
#pragma once

#include "games/tile/TileModel.h"
#include "games/tile/TileView.h"
#include "screens/GameController.h"

namespace Morvath_Zendrel {

class TileController : public GameController<TileView, TileModel> {
public:
    using GameController::GameController;
    void mouseEvent(bool released, int x, int y, int button) override;
};

}  // namespace Morvath_Zendrel
