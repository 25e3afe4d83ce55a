// The main menu.
#include "screens/MainMenu.h"

#include <SDL.h>

#include <initializer_list>

#include "media/ImageCache.h"
#include "media/Video.h"
#include "screens/Progress.h"

namespace Morvath_Zendrel {

// Help::loadScript folds each page name into this even when the page cannot be opened. Zero leaves
// the first name's bytes unchanged, and loading the same page twice cancels it out.
int32_t helpTrail = 0;
int32_t pegWins = 0;

const ButtonRect logoRects[logoCount] = {
    {0, 0, 300, 200},     // FlipFlop
    {300, 0, 300, 200},   // BombSquad
    {150, 200, 300, 200}, // Maze
    {0, 400, 300, 200},   // Peg
    {300, 400, 300, 200}, // Tile
};

const ButtonRect quitRect = {602, 534, 196, 64};

MainMenuView::MainMenuView(SDL_Surface* screen) : screen(screen), lit(false)
{
    panel = holdImage("panel.png");
    // Drawn once each time the menu is shown: kept as the files give them.
    backdrop = holdImage("backdrop.png", false);
    moverlay = holdImage("moverlay.png");
    buttonOff = holdImage("helpOff.png");
    buttonOn = holdImage("helpOn.png");
    static const char* const logoFiles[logoCount] = {"flogo.png", "blogo.png", "mlogo.png", "plogo.png",
                                                     "tlogo.png"};
    for (int i = 0; i < logoCount; ++i)
        logos[i] = holdImage(logoFiles[i], false);
}

// Gives back each image the constructor held, one letGo for one holdImage.
MainMenuView::~MainMenuView()
{
    for (SDL_Surface** image : {&panel, &backdrop, &moverlay, &buttonOff, &buttonOn})
        letGo(*image);
    for (SDL_Surface*& logo : logos)
        letGo(logo);
}

// Paints back to front, so the order matters: the overlay must follow the panel, and the quit
// button puts its own piece of overlay back. The one update at the end shows the whole screen.
void MainMenuView::draw()
{
    blitAt(backdrop, screen, 0, 0);
    for (int i = 0; i < logoCount; ++i)
        blitAt(logos[i], screen, logoRects[i].x, logoRects[i].y);
    blitAt(panel, screen, 600, 0);
    blitAt(moverlay, screen, 600, 0);
    drawQuitButton(false);
    updateRect(screen, 0, 0, 0, 0);
}

void MainMenuView::drawQuitButton(bool update)
{
    // The overlay sits at x 600, so the button at 602, 534 takes its piece from 2, 534.
    blitAt(lit ? buttonOn : buttonOff, screen, quitRect.x, quitRect.y);
    // The overlay's piece over the button keeps its label on top.
    blitPart(moverlay, quitRect.x - 600, quitRect.y, quitRect.w, quitRect.h, screen, quitRect.x, quitRect.y);
    if (update)
        updateRect(screen, quitRect.x, quitRect.y, quitRect.w, quitRect.h);
}

bool MainMenuView::quitMouse(MainMenuController*, bool released, int x, int y, int)
{
    const bool inside = buttonHit(quitRect, x, y);
    if (inside && !released) {
        lit = true;
        // A release anywhere ends the press, but only one on the button quits. A point inside can
        // reach this branch only as a release, since a press inside took the branch above.
        drawQuitButton(true);
    } else if (lit) {
        if (released) {
            lit = false;
            drawQuitButton(true);
        }
        if (inside) {
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    return inside;
}

MainMenuController::MainMenuController(SDL_Surface* screen, Board* board)
    : Controller(board, 2, 0, true), view(screen)
{
    view.draw();
}

MainMenuController::~MainMenuController() = default;

void MainMenuController::mouseEvent(bool released, int x, int y, int button)
{
    if (view.quitMouse(this, released, x, y, button))
        return;
    int chosen = -1;
    for (int i = 0; i < logoCount; ++i) {
        if (buttonHit(logoRects[i], x, y)) {
            chosen = i;
            break;
        }
    }
    // The logos leave free only the strips beside Maze, such as 100, 300, where x is below 150.
    // Setting pegWins to 2 makes this test fail on later clicks while it keeps that value.
    if (chosen < 0 && x < 600 && helpTrail == lifeUnlockValue && pegWins == 1) {
        chosen = lifeScreen;
        pegWins = 2;
    }
    if (chosen >= 0)
        postScreenSwitch(chosen);
}

}  // namespace Morvath_Zendrel
