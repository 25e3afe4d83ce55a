// The Life screen: a left press on a cell toggles it, any other button
// passes one generation.
#pragma once

#include "games/life/LifeModel.h"
#include "games/life/LifeView.h"
#include "screens/Controller.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

class Sound;

class LifeController : public Controller {
public:
    LifeController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~LifeController() override;
    void mouseEvent(bool released, int x, int y, int button) override;
    void setDimensions(int dims) override;
    void setLevel(int level) override;
    void setWrap(bool wrap) override;
    void newGame() override;

    LifeView view;
    LifeModel* model;

private:
    void createGame();

    LifeController(const LifeController&) = delete;
    LifeController& operator=(const LifeController&) = delete;
};

}  // namespace Morvath_Zendrel
