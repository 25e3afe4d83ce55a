// Images with an alpha channel are blended onto the screen by the program's
// own loop rather than SDL's general path: every source colour at every alpha
// over any background, and every way a blit can be clipped, must give the
// screen exactly what SDL's own blit gives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shell/Video.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::ScreenTest;

namespace {

class Blend : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The format the image loader gives a file with an alpha channel.
        SDL_Surface* loaded = IMG_Load((std::string(ZENDREL_SOURCE_DIR) + "/data/font.png").c_str());
        ASSERT_NE(loaded, nullptr);
        ASSERT_TRUE(loaded->flags & SDL_SRCALPHA);
        const SDL_PixelFormat* f = loaded->format;
        sheet = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 256, 256, 32, f->Rmask, f->Gmask, f->Bmask,
                                     f->Amask);
        SDL_FreeSurface(loaded);
        ASSERT_NE(sheet, nullptr);
        // Column x, row y: red x, green 255 - x, blue x ^ y, alpha y.
        SDL_LockSurface(sheet);
        for (int y = 0; y < 256; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sheet->pixels) + y * sheet->pitch);
            for (int x = 0; x < 256; ++x)
                row[x] = SDL_MapRGBA(sheet->format, Uint8(x), Uint8(255 - x), Uint8(x ^ y), Uint8(y));
        }
        SDL_UnlockSurface(sheet);
        SDL_SetAlpha(sheet, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    }
    void TearDown() override
    {
        if (sheet)
            SDL_FreeSurface(sheet);
        ScreenTest::TearDown();
    }

    // The whole screen in random colours from seed, the unused byte included.
    void paintNoise(unsigned seed)
    {
        std::srand(seed);
        SDL_LockSurface(screen);
        for (int y = 0; y < screen->h; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + y * screen->pitch);
            for (int x = 0; x < screen->w; ++x)
                row[x] = uint32_t(std::rand()) ^ (uint32_t(std::rand()) << 16);
        }
        SDL_UnlockSurface(screen);
    }

    // Every pixel of the screen as it is stored, the unused byte included.
    std::vector<uint32_t> everyPixel() const
    {
        std::vector<uint32_t> out(size_t(screen->w) * size_t(screen->h));
        SDL_LockSurface(screen);
        for (int y = 0; y < screen->h; ++y)
            std::memcpy(&out[size_t(y) * size_t(screen->w)], static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch,
                        size_t(screen->w) * 4);
        SDL_UnlockSurface(screen);
        return out;
    }

    static std::string firstDifference(const std::vector<uint32_t>& sdl, const std::vector<uint32_t>& ours)
    {
        for (size_t i = 0; i < sdl.size(); ++i) {
            if (sdl[i] != ours[i]) {
                char text[96];
                std::snprintf(text, sizeof text, "first at (%d, %d): 0x%08x instead of 0x%08x", int(i % 800),
                              int(i / 800), ours[i], sdl[i]);
                return text;
            }
        }
        return "none";
    }

    SDL_Surface* sheet = nullptr;
};

// One blit of the sheet: a part of it (w 0 for all of it) to (x, y).
struct Placement {
    const char* what;
    int sx, sy, w, h, x, y;
};

TEST_F(Blend, EveryColourAtEveryAlphaAndEveryClipGivesWhatSdlGives)
{
    const Placement placements[] = {
        {"all of it inside the screen", 0, 0, 0, 0, 100, 50},
        {"all of it past the right and bottom edges", 0, 0, 0, 0, 700, 500},
        {"all of it past the left and top edges", 0, 0, 0, 0, -100, -30},
        {"a part", 30, 40, 36, 36, 228, 228},
        {"a part reaching past the sheet", 200, 220, 100, 100, 10, 10},
        {"a part from left of and above the sheet", -20, -10, 60, 50, 300, 300},
        {"a part past the screen's left edge", 0, 0, 64, 64, -40, 100},
        {"nothing left after clipping", 0, 0, 0, 0, 800, 0},
    };
    for (unsigned seed = 1; seed <= 3; ++seed) {
        for (const Placement& p : placements) {
            paintNoise(seed);
            if (p.w == 0) {
                SDL_Rect to = {Sint16(p.x), Sint16(p.y), 0, 0};
                SDL_BlitSurface(sheet, nullptr, screen, &to);
            } else {
                SDL_Rect from = {Sint16(p.sx), Sint16(p.sy), Uint16(p.w), Uint16(p.h)};
                SDL_Rect to = {Sint16(p.x), Sint16(p.y), 0, 0};
                SDL_BlitSurface(sheet, &from, screen, &to);
            }
            const std::vector<uint32_t> sdl = everyPixel();

            paintNoise(seed);
            if (p.w == 0)
                blitAt(sheet, screen, p.x, p.y);
            else
                blitPart(sheet, p.sx, p.sy, p.w, p.h, screen, p.x, p.y);
            const std::vector<uint32_t> ours = everyPixel();
            EXPECT_TRUE(sdl == ours) << p.what << ", background " << seed << ": " << firstDifference(sdl, ours);
        }
    }
}

TEST_F(Blend, AClipRectangleOnTheScreenIsKept)
{
    SDL_Rect clip = {150, 120, 90, 70};
    SDL_SetClipRect(screen, &clip);
    paintNoise(7);
    SDL_Rect to = {100, 100, 0, 0};
    SDL_BlitSurface(sheet, nullptr, screen, &to);
    const std::vector<uint32_t> sdl = everyPixel();
    paintNoise(7);
    blitAt(sheet, screen, 100, 100);
    const std::vector<uint32_t> ours = everyPixel();
    SDL_SetClipRect(screen, nullptr);
    EXPECT_TRUE(sdl == ours) << firstDifference(sdl, ours);
}

// The images the program ships with an alpha channel, over noise.
TEST_F(Blend, EveryShippedImageWithAlphaGivesWhatSdlGives)
{
    const char* const names[] = {"bomb.png", "centers.png", "defeat.png", "flagged.png", "font.png",
                                 "goal.png", "me.png",      "moverlay.png", "overlay.png", "selected.png",
                                 "victory.png", "wall0.png", "wall5.png"};
    for (const char* name : names) {
        SDL_Surface* image = IMG_Load((std::string(ZENDREL_SOURCE_DIR) + "/data/" + name).c_str());
        ASSERT_NE(image, nullptr) << name;
        EXPECT_TRUE(image->flags & SDL_SRCALPHA) << name;
        paintNoise(11);
        SDL_Rect to = {13, 17, 0, 0};
        SDL_BlitSurface(image, nullptr, screen, &to);
        const std::vector<uint32_t> sdl = everyPixel();
        paintNoise(11);
        blitAt(image, screen, 13, 17);
        const std::vector<uint32_t> ours = everyPixel();
        EXPECT_TRUE(sdl == ours) << name << ": " << firstDifference(sdl, ours);
        SDL_FreeSurface(image);
    }
}

}  // namespace
