// The Tile screen: left presses on the board slide tiles, any other button
// shows the winning arrangement until the next release.
#pragma once

#include "games/tile/TileModel.h"
#include "games/tile/TileView.h"
#include "screens/Controller.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

class Sound;

class TileController : public Controller {
public:
    TileController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~TileController() override;
    void mouseEvent(bool released, int x, int y, int button) override;
    void setDimensions(int dims) override;
    void setLevel(int level) override;
    void setWrap(bool wrap) override;
    void newGame() override;

    TileView view;
    TileModel* model;

private:
    void createGame();

    TileController(const TileController&) = delete;
    TileController& operator=(const TileController&) = delete;
};

}  // namespace Morvath_Zendrel
