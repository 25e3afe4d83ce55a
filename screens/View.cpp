// The frame every game screen shares.
#include "screens/View.h"

#include <SDL.h>

#include <array>

#include "media/ImageCache.h"
#include "media/Platform.h"
#include "media/Sound.h"
#include "media/Video.h"
#include "screens/Controller.h"
#include "screens/Help.h"

namespace Morvath_Zendrel {

const ButtonRect panelButtons[panelButtonCount] = {
    {602, 2, 64, 64},    // two dimensions
    {668, 2, 64, 64},    // three dimensions
    {734, 2, 64, 64},    // four dimensions
    {602, 68, 64, 32},   // level 0
    {668, 68, 64, 32},   // level 1
    {734, 68, 64, 32},   // level 2
    {668, 102, 64, 32},  // wrap on/off
    {636, 180, 128, 64}, // new game
    {636, 250, 128, 64}, // back to the main menu
    {602, 534, 196, 64}, // help
};

bool buttonHit(const ButtonRect& rect, int px, int py)
{
    return rect.x <= px && px < rect.x + rect.w && rect.y <= py && py < rect.y + rect.h;
}

namespace {

// The frame's images, in the order the constructor loads them (the fields
// of frameImages()).
const char* const frameImageNames[View::frameImageCount] = {
    "panel.png",  "overlay.png", "dimOff.png",  "dimOn.png",   "setOff.png",  "setOn.png",
    "actOff.png", "actOn.png",   "helpOff.png", "helpOn.png",  "victory.png", "defeat.png",
};

}  // namespace

void View::warmFrameImages() { warmAhead(frameImageNames, frameImageCount); }

std::array<SDL_Surface**, View::frameImageCount> View::frameImages()
{
    return {&panel, &overlay, &dimOff, &dimOn, &setOff, &setOn, &actOff, &actOn, &helpOff, &helpOn, &victory, &defeat};
}

View::View(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap)
    : screen(screen), sound(sound), board(board), dims(dims), level(level), wrap(wrap)
{
    if (screen)
        black = SDL_MapRGB(screen->format, 0, 0, 0);
    const auto fields = frameImages();
    for (size_t i = 0; i < fields.size(); ++i)
        *fields[i] = holdImage(frameImageNames[i]);
    pressed = noButton;
    syncPanel();
}

View::~View()
{
    for (SDL_Surface** image : frameImages())
        letGo(*image);
    freeImage(composedPanel);
    delete help;
}

void View::syncPanel()
{
    for (bool& l : lit)
        l = false;
    if (dims >= 2 && dims <= 4)
        lit[dims - 2] = true;
    if (level >= 0 && level <= 2)
        lit[3 + level] = true;
    lit[6] = wrap;
}

CellIndex View::cellsInPlay() const { return CellIndex(cellCount[dims < 0 ? 0 : dims > 4 ? 4 : dims]); }

void View::redraw()
{
    if (!screen)
        return;
    // The panel's blends happen once for each set of lit buttons; over the
    // black fill a copy of them is the same as painting them again, and it
    // covers the fill: only the board's side is filled.
    if (SDL_Surface* look = panelLook()) {
        SDL_Rect board = {0, 0, Uint16(600), Uint16(screen->h)};
        SDL_FillRect(screen, &board, black);
        blitAt(look, screen, 600, 0);
        redrawnLook = true;
        return;
    }
    redrawnLook = false;
    SDL_FillRect(screen, nullptr, black);
    blitAt(panel, screen, 600, 0);
    for (int i = 0; i < panelButtonCount; ++i)
        drawButton(i, false);
    blitAt(overlay, screen, 600, 0);
}

void View::showRedrawn()
{
    if (!screen)
        return;
    // A game's redraw paints the panel the same way for the same lit
    // buttons (the look, and any fixed lines of text over it).
    if (panelShown && redrawnLook && composedLit == shownLit) {
        updateRect(screen, 0, 0, 600, screen->h);
        for (int i = 0; i < panelButtonCount; ++i) {
            const ButtonRect& rect = panelButtons[i];
            if (buttonsShown & (1u << i))
                updateRect(screen, rect.x, rect.y, rect.w, rect.h);
        }
    } else {
        updateRect(screen, 0, 0, 0, 0);
    }
    panelShown = redrawnLook;
    shownLit = composedLit;
    buttonsShown = 0;
}

SDL_Surface* View::panelLook()
{
    unsigned mask = 0;
    for (int i = 0; i < panelButtonCount; ++i)
        mask |= lit[i] ? 1u << i : 0u;
    if (composedPanel && mask == composedLit)
        return composedPanel;
    if (!composedPanel) {
        const SDL_PixelFormat* f = screen->format;
        composedPanel = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w - 600, screen->h, f->BitsPerPixel, f->Rmask,
                                             f->Gmask, f->Bmask, 0);
        if (!composedPanel)
            return nullptr;
    }
    SDL_FillRect(composedPanel, nullptr, black);
    blitAt(panel, composedPanel, 0, 0);
    for (int i = 0; i < panelButtonCount; ++i)
        drawButtonImage(composedPanel, 600, i);
    blitAt(overlay, composedPanel, 0, 0);
    composedLit = mask;
    return composedPanel;
}

void View::drawButtonImage(SDL_Surface* target, int left, int i)
{
    SDL_Surface* off = i < 3 ? dimOff : i < 7 ? setOff : i < 9 ? actOff : helpOff;
    SDL_Surface* on = i < 3 ? dimOn : i < 7 ? setOn : i < 9 ? actOn : helpOn;
    const ButtonRect& rect = panelButtons[i];
    blitAt(lit[i] ? on : off, target, rect.x - left, rect.y);
}

void View::drawButton(int i, bool update)
{
    const ButtonRect& rect = panelButtons[i];
    drawButtonImage(screen, 0, i);
    if (update) {
        // The overlay's piece over the button keeps its label on top.
        blitPart(overlay, rect.x - 600, rect.y, rect.w, rect.h, screen, rect.x, rect.y);
        updateRect(screen, rect.x, rect.y, rect.w, rect.h);
        buttonsShown |= 1u << i;
    }
}

int View::forgetPress()
{
    const int b = pressed;
    lit[b] = savedLit;
    pressed = noButton;
    return b;
}

bool View::panelMouse(Controller* controller, bool released, int x, int y, int button)
{
    if (help && help->pageMouse(released, x, y, button)) {
        // A release the help page took still ends a press on a button: the
        // button goes back to its look, with no action.
        if (released && pressed != noButton)
            drawButton(forgetPress(), true);
        return true;
    }

    if (!released) {
        for (int i = 0; i < panelButtonCount; ++i) {
            if (!buttonHit(panelButtons[i], x, y))
                continue;
            // A second press before the first one's release (another mouse
            // button) ends the first: its button goes back to its look.
            if (pressed != noButton)
                drawButton(forgetPress(), true);
            pressed = i;
            savedLit = lit[i];
            if (!lit[i]) {
                lit[i] = true;
                drawButton(i, true);
            }
            return true;
        }
        return false;
    }

    if (pressed == noButton)
        return false;
    const bool inside = buttonHit(panelButtons[pressed], x, y);
    const int b = forgetPress();
    if (!inside) {
        drawButton(b, true);
        return true;
    }
    if (help) {
        setHelp(nullptr);
        return true;
    }
    switch (b) {
    case 0:
    case 1:
    case 2:
        dims = b + 2;
        controller->setDimensions(dims);
        break;
    case 3:
    case 4:
    case 5:
        level = b - 3;
        controller->setLevel(level);
        break;
    case 6:
        wrap = !wrap;
        controller->setWrap(wrap);
        break;
    case 7:
        controller->newGame();
        break;
    case 8:
        postScreenSwitch(mainMenuScreen);
        break;
    default: {
        Help* opened = new Help(this, screen, "top");
        // A top page that could not be read has closed itself already.
        if (opened->closed)
            delete opened;
        else
            setHelp(opened);
        break;
    }
    }
    return true;
}

void View::setHelp(Help* h)
{
    delete help;
    help = h;
    if (!h) {
        lit[9] = false;
        drawButton(9, true);
        redraw();
    }
}

void View::click()
{
    if (sound)
        sound->play();
    else
        SDL_Delay(250);
}

// The game has reached the state the picture leads to before the pause: a
// page closed meanwhile keeps that state.
void View::victoryPause()
{
    settledPoint();
    SDL_Delay(5000);
}

void View::defeatPause()
{
    settledPoint();
    SDL_Delay(3000);
}

void View::transition(bool) {}

void View::showPicture(SDL_Surface* picture, bool victoryPicture)
{
    const bool shown = screen && picture;
    if (shown) {
        const int x = (600 - picture->w) / 2;
        const int y = (600 - picture->h) / 2;
        blitAt(picture, screen, x, y);
        updateRect(screen, x, y, picture->w, picture->h);
    }
    if (victoryPicture)
        victoryPause();
    else
        defeatPause();
    if (shown)
        redraw();
}

void View::showVictory(int32_t, int32_t) { showPicture(victory, true); }

void View::showDefeat() { showPicture(defeat, false); }

}  // namespace Morvath_Zendrel
