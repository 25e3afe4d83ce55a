// The main menu: five logos that open their games, a quit button, and a free
// spot of the board area that opens Life once it has been earned.
#pragma once

#include "screens/Controller.h"
#include "screens/View.h"

namespace Morvath_Zendrel {

constexpr int logoCount = 5;

// A logo's place in this table is the screen-switch code of its game.
extern const ButtonRect logoRects[logoCount];
extern const ButtonRect quitRect;

class MainMenuController;

class MainMenuView final {
public:
    explicit MainMenuView(SDL_Surface* screen);
    ~MainMenuView();

    void draw();
    void drawQuitButton(bool update);
    // True when the point is on the quit button; quits on a release there
    // that follows a press there.
    virtual bool quitMouse(MainMenuController* controller, bool released, int x, int y, int button);

    SDL_Surface* panel;
    SDL_Surface* backdrop;
    SDL_Surface* moverlay;
    SDL_Surface* logos[logoCount];
    SDL_Surface* buttonOff;
    SDL_Surface* buttonOn;
    SDL_Surface* screen;
    bool lit;

private:
    MainMenuView(const MainMenuView&) = delete;
    MainMenuView& operator=(const MainMenuView&) = delete;
};

class MainMenuController : public Controller {
public:
    MainMenuController(SDL_Surface* screen, Board* board);
    ~MainMenuController() override;
    void mouseEvent(bool released, int x, int y, int button) override;
    void setDimensions(int) override {}
    void setLevel(int) override {}
    void setWrap(bool) override {}
    void newGame() override {}

    MainMenuView view;
};

}  // namespace Morvath_Zendrel
