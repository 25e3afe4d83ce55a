// The BombSquad screen's controller: panel events to the frame, a left press
// on a cell uncovers it, any other press flags it.
#pragma once

#include "games/bombsquad/BombSquadView.h"
#include "screens/Controller.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

class BombSquadModel;
class Sound;

class BombSquadController : public Controller {
public:
    BombSquadController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~BombSquadController() override;
    void mouseEvent(bool released, int x, int y, int button) override;
    void setDimensions(int dims) override;
    void setLevel(int level) override;
    void setWrap(bool wrap) override;
    void newGame() override;

    BombSquadView view;
    BombSquadModel* model = nullptr;

private:
    void createGame();

    BombSquadController(const BombSquadController&) = delete;
    BombSquadController& operator=(const BombSquadController&) = delete;
};

}  // namespace Morvath_Zendrel
