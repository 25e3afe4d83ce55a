// What every game's controller shares: it owns its view and its current model,
// offers every event to the panel first, and builds a new model for every new
// game and for every setting that really changes.
#pragma once

#include "screens/Controller.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

class Sound;

// GameModel is built as GameModel(board, dims, level, wrap, &view); each game
// adds only how a press or release on the board becomes a move.
template <typename GameView, typename GameModel>
class GameController : public Controller {
public:
    GameController(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
        : Controller(board, dims, level, wrap), view(screen, sound, board, dims, level, wrap), model(nullptr)
    {
        view.transition(false);
        createGame();
    }

    ~GameController() override
    {
        view.transition(true);
        delete model;
        model = nullptr;
    }

    void setDimensions(int d) override
    {
        if (d != dims) {
            dims = d;
            createGame();
        }
    }

    void setLevel(int l) override
    {
        if (l != level) {
            level = l;
            createGame();
        }
    }

    void setWrap(bool w) override
    {
        if (w != wrap) {
            wrap = w;
            createGame();
        }
    }

    void newGame() override { createGame(); }

    GameView view;
    GameModel* model;

protected:
    // A new game is always a new model: it sets the board up and draws the
    // whole screen through the view.
    void createGame()
    {
        delete model;
        model = nullptr;
        model = new GameModel(board, dims, level, wrap, &view);
    }

private:
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;
};

}  // namespace Morvath_Zendrel
