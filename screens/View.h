// The frame every game screen shares: black board area, the panel and its ten
// buttons, the victory and defeat pictures, the click and the help screen.
// Models talk to their view through this class, so it names no SDL header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/Board.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

class Controller;
class Help;
class Sound;

struct ButtonRect {
    int16_t x, y;
    uint16_t w, h;
};

constexpr int panelButtonCount = 10;
constexpr int noButton = 10;

// Buttons: 0..2 dimensions 2..4, 3..5 level 0..2, 6 wrap, 7 new game,
// 8 main menu, 9 help.
extern const ButtonRect panelButtons[panelButtonCount];

bool buttonHit(const ButtonRect& rect, int px, int py);

class View {
public:
    View(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    virtual ~View();
    // Asks the image cache to decode the frame's images ahead of the first
    // game screen (warmAhead).
    static void warmFrameImages();
    static constexpr size_t frameImageCount = 12;
    virtual void redraw();
    virtual void drawCell(CellIndex cell) = 0;
    virtual void showVictory(int32_t first, int32_t second);
    virtual void showDefeat();
    virtual void transition(bool leaving);
    virtual void click();
    virtual void victoryPause();
    virtual void defeatPause();
    virtual bool panelMouse(Controller* controller, bool released, int x, int y, int button);

    void syncPanel();
    void drawButton(int i, bool update);
    // Shows what redraw() drew: the board, and of the panel only the buttons
    // shown since the last time the whole panel was, when it was shown in
    // the look it has now; otherwise the whole screen. A new game leaves the
    // panel as it was, and a phone's screen update is a quarter less work.
    void showRedrawn();
    // Something showed over the panel: the next redraw shows all of it.
    void forgetShownPanel() { panelShown = false; }
    // The number of cells in play for the view's dims: a game view's redraw
    // paints the cells 0 .. cellsInPlay() - 1.
    CellIndex cellsInPlay() const;
    void setHelp(Help* h);

    SDL_Surface* screen;
    Sound* sound;
    Board* board;
    int dims;
    int level;
    bool wrap;
    uint32_t black = 0;
    SDL_Surface* panel;
    SDL_Surface* overlay;
    SDL_Surface* dimOff;
    SDL_Surface* dimOn;
    SDL_Surface* setOff;
    SDL_Surface* setOn;
    SDL_Surface* actOff;
    SDL_Surface* actOn;
    SDL_Surface* helpOff;
    SDL_Surface* helpOn;
    SDL_Surface* victory;
    SDL_Surface* defeat;
    bool lit[panelButtonCount] = {};
    int pressed = noButton;
    bool savedLit = false;
    Help* help = nullptr;

private:
    // The fields of the frame's images, panel to defeat.
    std::array<SDL_Surface**, frameImageCount> frameImages();

    // Button i's image for its lit state, with its corner at the button's
    // place shifted left by left pixels, on target.
    void drawButtonImage(SDL_Surface* target, int left, int i);
    // The panel as the redraw paints it for the buttons' current looks: the
    // panel, the buttons and the overlay over black, composed once for each
    // set of lit buttons in turn. Null when no surface could be made.
    SDL_Surface* panelLook();

    SDL_Surface* composedPanel = nullptr;
    unsigned composedLit = 0;

    // Whether the last redraw painted the composed look over the panel (for
    // composedLit). What the screen last showed of the whole panel, and the
    // buttons shown since (a bit for each).
    bool redrawnLook = false;
    bool panelShown = false;
    unsigned shownLit = 0;
    unsigned buttonsShown = 0;

    // Ends the press on the pressed button: its setting's look comes back
    // (not yet drawn). Returns the button.
    int forgetPress();
    void showPicture(SDL_Surface* picture, bool victoryPicture);

    View(const View&) = delete;
    View& operator=(const View&) = delete;
};

}  // namespace Morvath_Zendrel
