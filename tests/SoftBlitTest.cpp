// The web page draws its surfaces with media/web/SoftBlit; what it draws must be
// what SDL draws on a desktop, pixel for pixel: the blend of an image with an
// alpha channel for every level over every level at every alpha, and where
// blits, fills and clips land for rectangles reaching past every edge.
#include "media/web/SoftBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "media/Video.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::DataDir;
using testing_support::ScreenTest;

namespace {

// The layout of an image with an alpha channel as SDL_image gives it (red in
// the low byte), which is the web page's layout for every surface.
constexpr Uint32 red = 0x000000FF, green = 0x0000FF00, blue = 0x00FF0000, alpha = 0xFF000000;

Uint32 rgba(unsigned r, unsigned g, unsigned b, unsigned a) { return r | g << 8 | b << 16 | a << 24; }

std::string describe(const Box& b)
{
    return "(" + std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" +
           std::to_string(b.h) + ")";
}

class SoftBlit : public ScreenTest {
protected:
    // The screen's colour at (x, y) as r | g << 8 | b << 16.
    Uint32 shown(int x, int y)
    {
        Uint8 r, g, b;
        SDL_GetRGB(pixel(x, y), screen->format, &r, &g, &b);
        return rgba(r, g, b, 0);
    }

    // Fills the screen with a colour of its own at every pixel.
    void paintScreen(const std::vector<Uint32>& colours)
    {
        SDL_LockSurface(screen);
        for (int y = 0; y < screen->h; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch);
            for (int x = 0; x < screen->w; ++x) {
                const Uint32 c = colours[size_t(y) * size_t(screen->w) + size_t(x)];
                row[x] = SDL_MapRGB(screen->format, Uint8(c), Uint8(c >> 8), Uint8(c >> 16));
            }
        }
        SDL_UnlockSurface(screen);
    }

    // How many screen pixels show another colour than `mine` holds (a whole
    // screen in the web layout).
    int differences(const std::vector<Uint32>& mine)
    {
        int wrong = 0;
        for (int y = 0; y < screen->h; ++y) {
            for (int x = 0; x < screen->w; ++x) {
                if ((mine[size_t(y) * size_t(screen->w) + size_t(x)] & 0xFFFFFF) != shown(x, y))
                    ++wrong;
            }
        }
        return wrong;
    }

    // A distinct colour for every screen pixel, in the web layout.
    std::vector<Uint32> numbered() const
    {
        std::vector<Uint32> colours(size_t(screen->w) * size_t(screen->h));
        for (size_t i = 0; i < colours.size(); ++i)
            colours[i] = Uint32((i * 2654435761u) & 0xFFFFFF);
        return colours;
    }
};

// The desktop blends straight from the file's layout, as SDL_image decodes a
// PNG with alpha; the comparison below is only as good as that assumption.
TEST_F(SoftBlit, ImagesWithAlphaArriveInTheLayoutTheWebUses)
{
    DataDir data;
    data.copyShipped("me.png");
    SDL_Surface* image = loadImage("me.png");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->flags & SDL_SRCALPHA);
    EXPECT_EQ(image->format->BytesPerPixel, 4);
    EXPECT_EQ(image->format->Rmask, red);
    EXPECT_EQ(image->format->Gmask, green);
    EXPECT_EQ(image->format->Bmask, blue);
    EXPECT_EQ(image->format->Amask, alpha);
    freeImage(image);
}

// Every source level over every screen level at every alpha, in each channel:
// red runs along x, green down y and blue across both, so that each channel
// meets all 65,536 pairs at every alpha.
TEST_F(SoftBlit, BlendsEveryLevelOverEveryLevelAsSdlDoes)
{
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 32, red, green, blue, alpha);
    ASSERT_NE(image, nullptr);
    std::vector<Uint32> under(size_t(screen->w) * size_t(screen->h), 0);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x)
            under[size_t(y) * size_t(screen->w) + size_t(x)] = rgba(unsigned(y), unsigned(x), unsigned(255 - x), 0);
    }
    std::vector<Uint32> ours(256 * 256), theirs(256 * 256);
    int wrong = 0;
    for (unsigned a = 0; a < 256; ++a) {
        SDL_LockSurface(image);
        for (int y = 0; y < 256; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) + y * image->pitch);
            for (int x = 0; x < 256; ++x)
                row[x] = rgba(unsigned(x), unsigned(y), unsigned((x + y) & 255), a);
        }
        SDL_UnlockSurface(image);
        paintScreen(under);
        SDL_Rect to = {0, 0, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(image, nullptr, screen, &to), 0) << SDL_GetError();

        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x)
                ours[size_t(y) * 256 + size_t(x)] = under[size_t(y) * size_t(screen->w) + size_t(x)] | 0xFF000000u;
        }
        blendPixels({static_cast<Uint32*>(image->pixels), image->pitch / 4, 256, 256}, {0, 0, 256, 256},
                    {ours.data(), 256, 256, 256}, {0, 0, 256, 256});
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const Uint32 mine = ours[size_t(y) * 256 + size_t(x)] & 0xFFFFFF, sdl = shown(x, y);
                if (mine != sdl && ++wrong <= 5) {
                    ADD_FAILURE() << "alpha " << a << ", image (" << x << "," << y << "," << ((x + y) & 255)
                                  << ") over screen (" << y << "," << x << "," << 255 - x << "): SDL shows "
                                  << std::hex << sdl << ", ours " << mine;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels blended otherwise than SDL blends them";
    SDL_FreeSurface(image);
}

// A blit's landing place, and what it writes back into its target rectangle,
// for rectangles in and past every edge of the source and of the clip.
TEST_F(SoftBlit, BlitsLandWhereSdlPutsThem)
{
    struct Case {
        const char* what;
        int imageW, imageH;
        bool whole;
        Box from;
        int x, y;
        Box clip;
    };
    const Case cases[] = {
        {"whole, inside", 40, 30, true, {}, 100, 200, {0, 0, 800, 600}},
        {"whole, off the left and top", 40, 30, true, {}, -15, -7, {0, 0, 800, 600}},
        {"whole, off the right and bottom", 40, 30, true, {}, 780, 590, {0, 0, 800, 600}},
        {"whole, entirely off", 40, 30, true, {}, 800, 10, {0, 0, 800, 600}},
        {"part, inside", 40, 30, false, {5, 6, 20, 10}, 300, 300, {0, 0, 800, 600}},
        {"part reaching past the image", 40, 30, false, {30, 25, 50, 50}, 300, 300, {0, 0, 800, 600}},
        {"part starting before the image", 40, 30, false, {-8, -3, 20, 20}, 300, 300, {0, 0, 800, 600}},
        {"part wholly outside the image", 40, 30, false, {50, 0, 10, 10}, 300, 300, {0, 0, 800, 600}},
        {"empty part", 40, 30, false, {5, 5, 0, 10}, 300, 300, {0, 0, 800, 600}},
        {"clip cuts every side", 40, 30, true, {}, 100, 100, {110, 105, 15, 12}},
        {"clip cuts the left, part off the image", 40, 30, false, {-4, 2, 30, 30}, 100, 100, {103, 0, 800, 600}},
        {"clip beside the target", 40, 30, true, {}, 100, 100, {200, 100, 50, 50}},
        {"target's corner on the clip's far corner", 40, 30, true, {}, 149, 149, {100, 100, 50, 50}},
    };
    auto check = [&](const Case& c) {
        SCOPED_TRACE(std::string(c.what) + ": from " + (c.whole ? "all" : describe(c.from)) + " to (" +
                     std::to_string(c.x) + "," + std::to_string(c.y) + "), clip " + describe(c.clip));
        SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, c.imageW, c.imageH, 32, red, green, blue, 0);
        ASSERT_NE(image, nullptr);
        SDL_LockSurface(image);
        std::vector<Uint32> mine(size_t(screen->w) * size_t(screen->h));
        for (int y = 0; y < c.imageH; ++y) {
            for (int x = 0; x < c.imageW; ++x)
                static_cast<Uint32*>(image->pixels)[y * image->pitch / 4 + x] = rgba(40 + unsigned(x), 90 + unsigned(y), 200, 0);
        }
        SDL_UnlockSurface(image);
        const std::vector<Uint32> before = numbered();
        paintScreen(before);
        for (size_t i = 0; i < mine.size(); ++i)
            mine[i] = before[i];

        SDL_Rect sdlClip = {Sint16(c.clip.x), Sint16(c.clip.y), Uint16(c.clip.w), Uint16(c.clip.h)};
        SDL_SetClipRect(screen, &sdlClip);
        SDL_Rect from = {Sint16(c.from.x), Sint16(c.from.y), Uint16(c.from.w), Uint16(c.from.h)};
        SDL_Rect to = {Sint16(c.x), Sint16(c.y), 0, 0};
        SDL_BlitSurface(image, c.whole ? nullptr : &from, screen, &to);
        SDL_SetClipRect(screen, nullptr);

        Box source, target;
        const Box clip = c.clip;
        const bool drawn = planBlit(c.imageW, c.imageH, c.whole ? nullptr : &c.from, c.x, c.y, clip, source, target);
        if (drawn) {
            copyPixels({static_cast<Uint32*>(image->pixels), image->pitch / 4, c.imageW, c.imageH}, source,
                       {mine.data(), screen->w, screen->w, screen->h}, target);
        }
        EXPECT_EQ(target.w, to.w) << "the width written back";
        EXPECT_EQ(target.h, to.h) << "the height written back";
        if (to.w && to.h) {
            EXPECT_EQ(target.x, to.x) << "the corner written back";
            EXPECT_EQ(target.y, to.y) << "the corner written back";
        }
        EXPECT_EQ(differences(mine), 0) << "screen pixels that differ from SDL's blit";
        SDL_FreeSurface(image);
    };
    for (const Case& c : cases)
        check(c);

    // And a spread of others around the screen's edges.
    std::mt19937 random(18);
    auto around = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int i = 0; i < 60; ++i) {
        Case c{"random", around(1, 64), around(1, 64), around(0, 1) == 1,
               {around(-20, 70), around(-20, 70), around(0, 80), around(0, 80)}, around(-80, 820), around(-80, 620),
               {0, 0, 800, 600}};
        if (around(0, 1)) {
            c.clip = {around(0, 799), around(0, 599), 0, 0};
            c.clip.w = around(1, 800 - c.clip.x);
            c.clip.h = around(1, 600 - c.clip.y);
        }
        check(c);
    }
}

TEST_F(SoftBlit, FillsAndClipsCutAsSdlCutsThem)
{
    struct Case {
        bool whole;
        Box rect;
        bool clipWhole;
        Box clip;
    };
    const Case cases[] = {
        {true, {}, true, {}},
        {false, {10, 20, 30, 40}, true, {}},
        {false, {-10, -20, 30, 40}, true, {}},
        {false, {790, 595, 30, 40}, true, {}},
        {false, {900, 20, 30, 40}, true, {}},
        {false, {10, 20, 0, 40}, true, {}},
        {true, {}, false, {100, 50, 200, 100}},
        {false, {90, 40, 30, 30}, false, {100, 50, 200, 100}},
        {false, {10, 20, 30, 40}, false, {100, 50, 200, 100}},
        {true, {}, false, {-30, 580, 100, 100}},
        {false, {0, 0, 800, 600}, false, {750, -5, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fill " + (c.whole ? std::string("all") : describe(c.rect)) + ", clip " +
                     (c.clipWhole ? std::string("all") : describe(c.clip)));
        const std::vector<Uint32> before = numbered();
        paintScreen(before);
        SDL_Rect sdlClip = {Sint16(c.clip.x), Sint16(c.clip.y), Uint16(c.clip.w), Uint16(c.clip.h)};
        SDL_SetClipRect(screen, c.clipWhole ? nullptr : &sdlClip);
        SDL_Rect kept;
        SDL_GetClipRect(screen, &kept);
        SDL_Rect rect = {Sint16(c.rect.x), Sint16(c.rect.y), Uint16(c.rect.w), Uint16(c.rect.h)};
        SDL_FillRect(screen, c.whole ? nullptr : &rect, SDL_MapRGB(screen->format, 7, 8, 9));
        SDL_SetClipRect(screen, nullptr);

        Box clip, box;
        const bool clipped = planClip(c.clipWhole ? nullptr : &c.clip, screen->w, screen->h, clip);
        ASSERT_TRUE(clipped);
        EXPECT_EQ(describe(clip), describe({kept.x, kept.y, kept.w, kept.h})) << "the clip kept";
        std::vector<Uint32> mine = before;
        if (planFill(c.whole ? nullptr : &c.rect, clip, box))
            fillPixels({mine.data(), screen->w, screen->w, screen->h}, box, rgba(7, 8, 9, 0));
        EXPECT_EQ(differences(mine), 0) << "screen pixels that differ from SDL's fill";
    }
}

}  // namespace
