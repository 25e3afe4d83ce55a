// Full screen as a player starts it, with no argument, on a desktop with a
// window manager: the 800x600 picture is scaled to the largest 4:3 rectangle
// the screen holds, centred between black bars, and a click where a logo is
// shown opens that logo's game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/Harness.h"

namespace {

struct Desktop {
    int width, height;
    const char* game;
    int logoX, logoY;  // a point on the game's logo in the 800x600 menu
};

void PrintTo(const Desktop& desktop, std::ostream* out)
{
    *out << desktop.width << "x" << desktop.height << ", " << desktop.game;
}

// Where the 800x600 picture lands on the screen.
struct Fit {
    double scale;
    int x, y, w, h;
};

Fit fitOn(int width, int height)
{
    const double scale = std::min(width / 800.0, height / 600.0);
    const int w = int(std::lround(800 * scale));
    const int h = int(std::lround(600 * scale));
    return {scale, (width - w) / 2, (height - h) / 2, w, h};
}

// For each 4x4 block of the picture (by its top-left pixel, cut at the
// edges), the lowest and highest value of each colour channel in it.
struct BlockRanges {
    explicit BlockRanges(const e2e::Image& picture) : low(picture.rgb.size()), high(picture.rgb.size())
    {
        const int w = picture.width, h = picture.height;
        std::vector<uint8_t> rowLow(low.size()), rowHigh(high.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < 3; ++c) {
                    uint8_t lo = 255, hi = 0;
                    for (int i = x; i < std::min(w, x + 4); ++i) {
                        lo = std::min(lo, picture.rgb[(size_t(y) * w + i) * 3 + c]);
                        hi = std::max(hi, picture.rgb[(size_t(y) * w + i) * 3 + c]);
                    }
                    rowLow[(size_t(y) * w + x) * 3 + c] = lo;
                    rowHigh[(size_t(y) * w + x) * 3 + c] = hi;
                }
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < 3; ++c) {
                    uint8_t lo = 255, hi = 0;
                    for (int j = y; j < std::min(h, y + 4); ++j) {
                        lo = std::min(lo, rowLow[(size_t(j) * w + x) * 3 + c]);
                        hi = std::max(hi, rowHigh[(size_t(j) * w + x) * 3 + c]);
                    }
                    low[(size_t(y) * w + x) * 3 + c] = lo;
                    high[(size_t(y) * w + x) * 3 + c] = hi;
                }
            }
        }
    }
    std::vector<uint8_t> low, high;
};

// The screen pixels that do not show the picture as scaled into the fit:
// inside it each pixel must lie, channel by channel, within the picture's
// pixels around the point it comes from (so both nearest and linear scaling
// pass, and nothing else does); outside it the screen is black.
long misplaced(const e2e::Image& screen, const e2e::Image& picture, const Fit& fit)
{
    constexpr int slack = 3;
    const BlockRanges ranges(picture);
    long wrong = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const bool inside = x >= fit.x && x < fit.x + fit.w && y >= fit.y && y < fit.y + fit.h;
            if (!inside) {
                wrong += screen.at(x, y) != 0;
                continue;
            }
            // The block from one pixel before the point to two after it.
            const int u = int(std::floor((x - fit.x + 0.5) / fit.scale - 0.5));
            const int v = int(std::floor((y - fit.y + 0.5) / fit.scale - 0.5));
            const size_t block = (size_t(std::clamp(v - 1, 0, 599)) * 800 + size_t(std::clamp(u - 1, 0, 799))) * 3;
            const size_t at = (size_t(y) * screen.width + x) * 3;
            bool fits = true;
            for (int c = 0; c < 3; ++c) {
                const int shown = screen.rgb[at + c];
                fits = fits && shown >= ranges.low[block + c] - slack && shown <= ranges.high[block + c] + slack;
            }
            wrong += !fits;
        }
    }
    return wrong;
}

class FullScreenEndToEnd : public ::testing::TestWithParam<Desktop> {};

}  // namespace

TEST_P(FullScreenEndToEnd, ThePictureFillsTheScreenAtFourToThreeAndALogoOpensItsGame)
{
    const Desktop desktop = GetParam();

    // The menu and the game's first screen in a window, to compare with.
    e2e::Image menu, opened;
    {
        e2e::Game window;
        menu = window.steadyScreenshot();
        window.click(desktop.logoX, desktop.logoY);
        opened = window.screenshotChangedFrom(menu);
    }
    ASSERT_TRUE(menu.width == 800 && menu.height == 600 && opened.width == 800 && opened.height == 600);

    e2e::Options options;
    options.screenWidth = desktop.width;
    options.screenHeight = desktop.height;
    options.windowManager = true;
    options.fullScreen = true;
    e2e::Game game(options);
    const Fit fit = fitOn(desktop.width, desktop.height);
    const std::string name = std::to_string(desktop.width) + "x" + std::to_string(desktop.height);

    const e2e::Image shownMenu = game.steadyScreenshot();
    shownMenu.save("fullscreen-" + name + "-menu.png");
    ASSERT_EQ(shownMenu.width, desktop.width) << "the window covers the screen";
    ASSERT_EQ(shownMenu.height, desktop.height);
    EXPECT_EQ(misplaced(shownMenu, menu, fit), 0);

    game.click(int(fit.x + desktop.logoX * fit.scale), int(fit.y + desktop.logoY * fit.scale));
    const e2e::Image shownGame = game.screenshotChangedFrom(shownMenu);
    shownGame.save("fullscreen-" + name + "-" + desktop.game + ".png");
    EXPECT_EQ(misplaced(shownGame, opened, fit), 0) << desktop.game << " opened, as in a window";
}

// Peg and BombSquad start alike every time, so their whole first screens can
// be compared.
INSTANTIATE_TEST_SUITE_P(Desktops, FullScreenEndToEnd,
                         ::testing::Values(Desktop{1920, 1080, "Peg", 150, 500},
                                           Desktop{1280, 1024, "BombSquad", 450, 100},
                                           Desktop{800, 600, "Peg", 100, 450}),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
