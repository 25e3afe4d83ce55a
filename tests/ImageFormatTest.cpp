// Opaque images are converted to the screen's format once, when they are
// loaded; every image the program loads must put the same colours on the
// screen as the image as the file gives it, over any background, alpha
// blending included.
#include <SDL.h>
#include <SDL_image.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/Video.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::ScreenTest;

namespace {

class ImageFormat : public ScreenTest {
protected:
    // Paints the screen's top-left w x h with one of a few backgrounds: plain
    // black, plain white, or random noise (a different one for each kind).
    void paintBackground(int kind, int w, int h)
    {
        SDL_FillRect(screen, nullptr, rgb(kind == 1 ? 255 : 0, kind == 1 ? 255 : 0, kind == 1 ? 255 : 0));
        if (kind < 2)
            return;
        std::srand(unsigned(kind));
        SDL_LockSurface(screen);
        for (int y = 0; y < h; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + y * screen->pitch);
            for (int x = 0; x < w; ++x)
                row[x] = SDL_MapRGB(screen->format, Uint8(std::rand()), Uint8(std::rand()), Uint8(std::rand()));
        }
        SDL_UnlockSurface(screen);
    }

    // The colours of the screen's top-left w x h after image is blitted at
    // (0, 0) over background kind.
    std::vector<uint32_t> blitted(SDL_Surface* image, int kind)
    {
        paintBackground(kind, image->w, image->h);
        SDL_Rect to = {0, 0, 0, 0};
        SDL_BlitSurface(image, nullptr, screen, &to);
        std::vector<uint32_t> out;
        for (int y = 0; y < image->h; ++y) {
            for (int x = 0; x < image->w; ++x)
                out.push_back(pixel(x, y) & colourBits());
        }
        return out;
    }

    // Index and values of the first pixel that differs, for the message.
    static std::string firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width)
    {
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                char text[96];
                std::snprintf(text, sizeof text, "first at (%d, %d): 0x%06x instead of 0x%06x", int(i % width),
                              int(i / width), b[i], a[i]);
                return text;
            }
        }
        return "none";
    }

    void expectSameColours(SDL_Surface* original, const std::string& what)
    {
        SDL_Surface* copy = SDL_ConvertSurface(original, original->format, original->flags);
        ASSERT_NE(copy, nullptr);
        SDL_Surface* converted = inScreenFormat(copy);
        ASSERT_NE(converted, nullptr);
        if (!(original->flags & SDL_SRCALPHA)) {
            EXPECT_NE(converted, copy) << what << " was not converted";
            EXPECT_EQ(converted->format->BitsPerPixel, screen->format->BitsPerPixel) << what;
            EXPECT_EQ(converted->format->Rmask, screen->format->Rmask) << what;
        }
        for (int kind = 0; kind < 5; ++kind) {
            const std::vector<uint32_t> before = blitted(original, kind);
            const std::vector<uint32_t> after = blitted(converted, kind);
            EXPECT_TRUE(before == after) << what << " over background " << kind << ": "
                                         << firstDifference(before, after, original->w);
        }
        SDL_FreeSurface(converted);
    }
};

// Every image the program ships, as loaded from its file.
TEST_F(ImageFormat, EveryShippedImageShowsTheSameColoursConverted)
{
    const std::string folder = std::string(ZENDREL_SOURCE_DIR) + "/data/";
    DIR* dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 40u);
    int withAlpha = 0;
    for (const std::string& name : names) {
        SDL_Surface* original = IMG_Load((folder + name).c_str());
        ASSERT_NE(original, nullptr) << name;
        withAlpha += (original->flags & SDL_SRCALPHA) != 0;
        expectSameColours(original, name);
        SDL_FreeSurface(original);
    }
    EXPECT_GT(withAlpha, 0) << "no image exercised blending";
    EXPECT_LT(withAlpha, int(names.size())) << "no image was converted";
}

// Without a screen the image stays as the file gave it.
TEST(ImageFormatWithoutScreen, ImageIsReturnedUnchanged)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface* image = IMG_Load((std::string(ZENDREL_SOURCE_DIR) + "/data/on.png").c_str());
    ASSERT_NE(image, nullptr);
    const Uint8 depth = image->format->BitsPerPixel;
    EXPECT_EQ(inScreenFormat(image), image);
    EXPECT_EQ(image->format->BitsPerPixel, depth);
    SDL_FreeSurface(image);
    EXPECT_EQ(inScreenFormat(nullptr), nullptr);
    SDL_Quit();
}

}  // namespace
