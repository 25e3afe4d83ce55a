// The Peg screen: panel events first, then presses on the board turned into
// taking away, selecting and jumping.
#pragma once

#include "games/peg/PegView.h"
#include "screens/Controller.h"

namespace Morvath_Zendrel {

class PegModel;

class PegController : public Controller {
public:
    PegController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~PegController() override;
    void mouseEvent(bool released, int x, int y, int button) override;
    void setDimensions(int dims) override;
    void setLevel(int level) override;
    void setWrap(bool wrap) override;
    void newGame() override;

    PegView view;
    PegModel* model;

private:
    // A new model reads the board file again and repaints the screen.
    void createGame();

    PegController(const PegController&) = delete;
    PegController& operator=(const PegController&) = delete;
};

}  // namespace Morvath_Zendrel
