// What a desktop's dock reads from the game's window: the class the desktop
// entry names (StartupWMClass) and the game's own icon.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Harness.h"

namespace {

// A property of the game's window as xprop prints it.
std::string property(const e2e::Game& game, const std::string& name, const std::string& format = "")
{
    return game.capture("xprop -id " + game.window + " -notype " + (format.empty() ? "" : "-f " + name + " " + format + " ") +
                        name);
}

// The desktop entry's StartupWMClass, from its template.
std::string startupClass()
{
    std::ifstream in(std::string(ZENDREL_SOURCE_DIR) + "/packaging/zendrel.desktop.in");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("StartupWMClass=", 0) == 0)
            return line.substr(15);
    }
    return "";
}

}  // namespace

TEST(WindowEndToEnd, TheWindowHasTheClassTheDesktopEntryNames)
{
    const std::string wanted = startupClass();
    ASSERT_FALSE(wanted.empty()) << "the desktop entry names no StartupWMClass";
    e2e::Game game;
    // WM_CLASS holds the instance name and the class; a dock matches either.
    EXPECT_NE(property(game, "WM_CLASS").find("\"" + wanted + "\""), std::string::npos)
        << property(game, "WM_CLASS");
}

TEST(WindowEndToEnd, TheWindowShowsTheGamesIcon)
{
    SDL_Surface* file = IMG_Load((std::string(ZENDREL_SOURCE_DIR) + "/data/icon.png").c_str());
    ASSERT_NE(file, nullptr);
    SDL_Surface* art = SDL_CreateRGBSurface(SDL_SWSURFACE, file->w, file->h, 32, 0x00ff0000, 0x0000ff00,
                                            0x000000ff, 0xff000000);
    SDL_SetAlpha(file, 0, 255);  // copy the alpha channel instead of blending with it
    SDL_BlitSurface(file, nullptr, art, nullptr);
    SDL_FreeSurface(file);

    e2e::Game game;
    // _NET_WM_ICON: width, height, then one 0xAARRGGBB per pixel, row by row.
    std::string text = property(game, "_NET_WM_ICON", "32c");
    const size_t equals = text.find('=');
    ASSERT_NE(equals, std::string::npos) << "the window has no icon: " << text;
    for (char& c : text)
        c = c == ',' ? ' ' : c;
    std::istringstream values(text.substr(equals + 1));
    unsigned long width = 0, height = 0;
    values >> width >> height;
    ASSERT_EQ(int(width), art->w);
    ASSERT_EQ(int(height), art->h);

    int wrong = 0;
    SDL_LockSurface(art);
    for (int y = 0; y < art->h; ++y) {
        for (int x = 0; x < art->w; ++x) {
            unsigned long shown = 0;
            ASSERT_TRUE(values >> shown) << "the icon ends at " << x << "," << y;
            const Uint32 drawn = static_cast<const Uint32*>(art->pixels)[y * art->pitch / 4 + x];
            // Fully transparent pixels may keep any colour.
            if ((drawn >> 24) == 0 && (shown >> 24) == 0)
                continue;
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = int((drawn >> shift) & 0xff), b = int((shown >> shift) & 0xff);
                if (std::abs(a - b) > 1) {
                    ++wrong;
                    break;
                }
            }
        }
    }
    SDL_UnlockSurface(art);
    SDL_FreeSurface(art);
    EXPECT_EQ(wrong, 0) << "pixels of the window's icon that differ from data/icon.png";
}
