// FlipFlop's screen controller: presses on cells flip them.
#pragma once

#include "games/flipflop/FlipFlopModel.h"
#include "games/flipflop/FlipFlopView.h"
#include "screens/Controller.h"

namespace Morvath_Zendrel {

class FlipFlopController : public Controller {
public:
    FlipFlopController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~FlipFlopController() override;
    void mouseEvent(bool released, int x, int y, int button) override;
    void setDimensions(int dims) override;
    void setLevel(int level) override;
    void setWrap(bool wrap) override;
    void newGame() override;

    FlipFlopView view;
    FlipFlopModel* model;

private:
    void createGame();
};

}  // namespace Morvath_Zendrel
