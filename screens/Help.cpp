// Scripted help pages over the board area.
#include "screens/Help.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "media/DataFile.h"
#include "media/Font.h"
#include "media/ImageCache.h"
#include "media/Video.h"
#include "screens/Progress.h"
#include "screens/View.h"

namespace Morvath_Zendrel {

namespace {

// One read takes at most 1023 characters; the rest of a longer line comes
// back as a line of its own.
constexpr int lineBuffer = 1024;

// No page is read past its first 64 KiB; the longest shipped page is under
// 1.5 KiB, and a file that never ends must not hold the game.
constexpr long pageByteLimit = 64 * 1024;

bool startsWith(const char* line, const char* keyword)
{
    return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

// Reads the word that begins a command's arguments into name, which has room
// for size bytes with the terminating zero, and sets rest just past the word.
// A word that does not fit drops the whole line: what follows it is never
// taken for the line's numbers.
bool readName(const char* arguments, char* name, size_t size, const char*& rest)
{
    while (std::isspace(static_cast<unsigned char>(*arguments)))
        ++arguments;
    const char* end = arguments;
    while (*end && !std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    const size_t length = size_t(end - arguments);
    if (length == 0 || length >= size)
        return false;
    std::memcpy(name, arguments, length);
    name[length] = '\0';
    rest = end;
    return true;
}

std::string dataPath(const char* name, const char* extension)
{
    return std::string("../../data/") + name + extension;
}

}  // namespace

Help::Help(View* owner, SDL_Surface* screen, const char* page)
    : owner(owner), screen(screen), font(new Font), buttonCount(0), pressed(noButton)
{
    std::memset(buttons, 0, sizeof buttons);
    if (screen) {
        SDL_Rect area = {0, 0, 600, 600};
        SDL_FillRect(screen, &area, SDL_MapRGB(screen->format, 0, 0, 0));
    }
    updateRect(screen, 0, 0, 0, 0);
    // A page may show any part of the screen: once it is gone the game's
    // redraw shows all of it.
    if (owner)
        owner->forgetShownPanel();
    loadScript(page);
}

Help::~Help() { delete font; }

bool Help::loadScript(const char* name)
{
    buttonCount = 0;
    // The path is formed now: name may be a button of this page, which the
    // page being read overwrites.
    const std::string path = dataPath(name, ".hlp");
    std::snprintf(page, sizeof page, "%s", name);
    FILE* file = openRegularFile(path.c_str());
    if (file) {
        char line[lineBuffer];
        while (std::ftell(file) < pageByteLimit && std::fgets(line, sizeof line, file))
            perform(line);
        std::fclose(file);
    }
    // Read after the page: when a button of the new page took the slot that
    // held this name, its bytes are the ones that count.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
        helpTrail ^= *p;
    if (!file) {
        closed = true;
        owner->setHelp(nullptr);
        return false;
    }
    return true;
}

void Help::perform(const char* line)
{
    if (startsWith(line, "rect ")) {
        int x, y;
        unsigned w, h, r, g, b;
        if (std::sscanf(line + 5, "%d %d %u %u %u %u %u", &x, &y, &w, &h, &r, &g, &b) != 7 || !screen)
            return;
        SDL_Rect area = {Sint16(unsigned(x) + scriptOffset), Sint16(unsigned(y) + scriptOffset), Uint16(w), Uint16(h)};
        SDL_FillRect(screen, &area, SDL_MapRGB(screen->format, Uint8(r), Uint8(g), Uint8(b)));
    } else if (startsWith(line, "text_center ")) {
        unsigned x, y;
        if (std::sscanf(line + 12, "%u %u", &x, &y) != 2)
            return;
        const char* first = std::strchr(line, '"');
        const char* last = std::strrchr(line, '"');
        if (!first || first == last)
            return;
        const std::string text(first + 1, last);
        font->drawText(screen, false, int(x + scriptOffset), int(y + scriptOffset), "%s", text.c_str());
    } else if (startsWith(line, "image ")) {
        char name[256];
        const char* rest;
        unsigned x, y;
        if (!readName(line + 6, name, sizeof name, rest) || std::sscanf(rest, "%u %u", &x, &y) != 2)
            return;
        // A page may cut many pieces from one picture: it is decoded once.
        SDL_Surface* picture = holdImage((std::string(name) + ".png").c_str(), false);
        blitAt(picture, screen, int(x + scriptOffset), int(y + scriptOffset));
        letGo(picture);
    } else if (startsWith(line, "subimage ")) {
        char name[256];
        const char* rest;
        unsigned x, y, w, h;
        int sx, sy;
        if (!readName(line + 9, name, sizeof name, rest) ||
            std::sscanf(rest, "%u %u %d %d %u %u", &x, &y, &sx, &sy, &w, &h) != 6)
            return;
        SDL_Surface* picture = holdImage((std::string(name) + ".png").c_str(), false);
        blitPart(picture, sx, sy, int(w), int(h), screen, int(x + scriptOffset), int(y + scriptOffset));
        letGo(picture);
    } else if (startsWith(line, "button ")) {
        // Buttons past the 32nd are dropped: the page keeps its first 32.
        if (buttonCount >= maxButtons)
            return;
        Button& button = buttons[buttonCount];
        char name[128];
        const char* rest;
        unsigned x, y, w, h;
        if (!readName(line + 7, name, sizeof name, rest) || std::sscanf(rest, "%u %u %u %u", &x, &y, &w, &h) != 4)
            return;
        std::memcpy(button.name, name, sizeof name);
        button.x = x + scriptOffset;
        button.y = y + scriptOffset;
        button.w = w;
        button.h = h;
        ++buttonCount;
    } else if (startsWith(line, "update ")) {
        unsigned x, y, w, h;
        if (std::sscanf(line + 7, "%u %u %u %u", &x, &y, &w, &h) != 4)
            return;
        // As SDL's own call takes it, a zero width or height is the screen's.
        if (screen && w == 0)
            w = unsigned(screen->w);
        if (screen && h == 0)
            h = unsigned(screen->h);
        updateRect(screen, int(x + scriptOffset), int(y + scriptOffset), int(w), int(h));
    }
}

bool Help::pageMouse(bool released, int x, int y, int)
{
    const bool onBoard = x < 600 && y < 600;
    const uint32_t px = uint32_t(x), py = uint32_t(y);
    if (!released) {
        pressed = noButton;
        for (uint32_t i = 0; i < buttonCount; ++i) {
            const Button& b = buttons[i];
            if (b.x <= px && px - b.x < b.w && b.y <= py && py - b.y < b.h) {
                pressed = i;
                break;
            }
        }
        return onBoard;
    }
    if (pressed < noButton) {
        const Button& b = buttons[pressed];
        if (b.x <= px && px - b.x < b.w && b.y <= py && py - b.y < b.h) {
            if (!loadScript(b.name))
                return onBoard;
        }
    }
    pressed = noButton;
    return onBoard;
}

}  // namespace Morvath_Zendrel
