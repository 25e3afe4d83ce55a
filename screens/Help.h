// Scripted help pages over the board area: "../../data/<page>.hlp" files of
// drawing commands and buttons that lead to other pages.
#pragma once

#include <cstdint>

struct SDL_Surface;

namespace Morvath_Zendrel {

class Font;
class View;

class Help {
public:
    static constexpr uint32_t maxButtons = 32;
    static constexpr uint32_t noButton = maxButtons;
    static constexpr int scriptOffset = 20;

    struct Button {
        char name[128];
        uint32_t x, y, w, h;
    };

    // Clears the board area and shows the page; a page that cannot be opened
    // closes the help again through the owner's setHelp.
    Help(View* owner, SDL_Surface* screen, const char* page);
    virtual ~Help();

    // Takes every event in the board area; a release on the button that was
    // pressed opens that button's page.
    virtual bool pageMouse(bool released, int x, int y, int button);

    // Reads and performs a page; false when it could not be opened (the help
    // has then been closed and must not be touched).
    bool loadScript(const char* name);

    View* owner;
    SDL_Surface* screen;
    Font* font;
    uint32_t buttonCount;
    Button buttons[maxButtons];
    uint32_t pressed;
    // The page on show, as it was asked for (at most 127 characters).
    char page[128] = "";
    // Set when a page could not be opened and the help closed itself.
    bool closed = false;

private:
    void perform(const char* line);

    Help(const Help&) = delete;
    Help& operator=(const Help&) = delete;
};

}  // namespace Morvath_Zendrel
