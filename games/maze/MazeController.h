// The Maze screen's controller: panel events to the frame, a press on a cell
// with any button moves the player towards it.
#pragma once

#include "games/maze/MazeView.h"
#include "screens/Controller.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

class MazeModel;
class Sound;

class MazeController : public Controller {
public:
    MazeController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~MazeController() override;
    void mouseEvent(bool released, int x, int y, int button) override;
    void setDimensions(int dims) override;
    void setLevel(int level) override;
    void setWrap(bool wrap) override;
    void newGame() override;

    MazeView view;
    MazeModel* model = nullptr;

private:
    void createGame();

    MazeController(const MazeController&) = delete;
    MazeController& operator=(const MazeController&) = delete;
};

}  // namespace Morvath_Zendrel
