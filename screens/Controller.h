// The one interface every screen's controller answers, and the screen switch.
#pragma once

#include "board/Board.h"

namespace Morvath_Zendrel {

// Screen-switch codes; any other code opens the main menu.
enum ScreenCode {
    flipFlopScreen = 0,
    bombSquadScreen = 1,
    mazeScreen = 2,
    pegScreen = 3,
    tileScreen = 4,
    lifeScreen = 5,
    mainMenuScreen = -1,
};

class Controller {
public:
    Controller(Board* board, int dims, int level, bool wrap);
    virtual ~Controller();
    virtual void mouseEvent(bool released, int x, int y, int button) = 0;
    virtual void setDimensions(int dims) = 0;
    virtual void setLevel(int level) = 0;
    virtual void setWrap(bool wrap) = 0;
    virtual void newGame() = 0;

    Board* board;
    int dims;
    int level;
    bool wrap;
};

// Queues the screen-switch event; the entry point acts on it when it takes it
// from the queue, so a controller may post it from inside its own mouseEvent.
void postScreenSwitch(int code);

}  // namespace Morvath_Zendrel
