// The real program in a real window: its title, the menu's art, and quitting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "e2e/Harness.h"

namespace {

// A colour channel as the screen shows it: the program sets a gamma of 1.6.
int withGamma(uint32_t channel) { return int(std::lround(255.0 * std::pow(channel / 255.0, 1 / 1.6))); }

bool near(uint32_t shown, uint32_t drawn)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((shown >> shift) & 0xFF) - withGamma((drawn >> shift) & 0xFF)) > 2)
            return false;
    }
    return true;
}

// Whether the screenshot shows the opaque image at (x, y), pixel for pixel.
bool shows(const e2e::Image& shot, const char* image, int x, int y)
{
    SDL_Surface* loaded = IMG_Load((std::string(ZENDREL_SOURCE_DIR) + "/data/" + image).c_str());
    if (!loaded)
        return false;
    SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_BlitSurface(loaded, nullptr, rgb, nullptr);
    bool same = true;
    for (int j = 0; j < rgb->h && same; ++j) {
        for (int i = 0; i < rgb->w && same; ++i)
            same = near(shot.at(x + i, y + j), static_cast<uint32_t*>(rgb->pixels)[j * rgb->pitch / 4 + i]);
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
    return same;
}

}  // namespace

TEST(MenuEndToEnd, ShowsTheMenuAndQuitsFromItsButton)
{
    e2e::Game game;
    EXPECT_EQ(game.title, "OS4 version of Zendrel v1.0.2001.11.16");

    const e2e::Image menu = game.steadyScreenshot();
    ASSERT_EQ(menu.width, 800);
    ASSERT_EQ(menu.height, 600);
    // The menu's art, exactly as the files hold it.
    EXPECT_TRUE(shows(menu, "flogo.png", 0, 0));
    EXPECT_TRUE(shows(menu, "blogo.png", 300, 0));
    EXPECT_TRUE(shows(menu, "mlogo.png", 150, 200));
    EXPECT_TRUE(shows(menu, "plogo.png", 0, 400));
    EXPECT_TRUE(shows(menu, "tlogo.png", 300, 400));

    // Press on the quit button, release off it: nothing ends.
    game.press(700, 560);
    game.release(700, 300);
    const e2e::Image after = game.steadyScreenshot();
    EXPECT_TRUE(game.running());
    EXPECT_EQ(after.area(602, 534, 196, 64), menu.area(602, 534, 196, 64)) << "the button looks idle again";

    game.press(700, 560);
    game.release(700, 561);
    EXPECT_EQ(game.waitForExit(), 0);
}
