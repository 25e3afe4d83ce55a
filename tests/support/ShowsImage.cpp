// zendrel_shows SHOT IMAGE X Y: whether the screenshot SHOT shows IMAGE with
// its corner at (X, Y), every pixel as the screen shows the image through the
// program's gamma (Gamma.h); an image with alpha is taken as drawn over
// black. For the install test (packaging/check-install), which photographs
// the installed game. Exit status 0 when it does, 1 when it does not, 2 when
// a file cannot be read.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "support/Gamma.h"

namespace {

// The image as 0xRRGGBB pixels over black, or null.
SDL_Surface* loadRgb(const char* path)
{
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) {
        std::fprintf(stderr, "zendrel_shows: cannot read %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (rgb) {
        SDL_FillRect(rgb, nullptr, 0);
        SDL_BlitSurface(loaded, nullptr, rgb, nullptr);
    }
    SDL_FreeSurface(loaded);
    return rgb;
}

uint32_t at(const SDL_Surface* surface, int x, int y)
{
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: zendrel_shows SHOT IMAGE X Y\n");
        return 2;
    }
    SDL_Surface* shot = loadRgb(argv[1]);
    SDL_Surface* image = loadRgb(argv[2]);
    if (!shot || !image)
        return 2;
    const int x = std::atoi(argv[3]);
    const int y = std::atoi(argv[4]);
    int differ = 0;
    if (x < 0 || y < 0 || x + image->w > shot->w || y + image->h > shot->h) {
        differ = image->w * image->h;
    } else {
        for (int j = 0; j < image->h; ++j) {
            for (int i = 0; i < image->w; ++i)
                differ += !Morvath_Zendrel::testing_support::shownAs(at(shot, x + i, y + j), at(image, i, j));
        }
    }
    if (differ > 0)
        std::fprintf(stderr, "zendrel_shows: %d of %d pixels of %s differ at %d,%d\n", differ, image->w * image->h,
                     argv[2], x, y);
    SDL_FreeSurface(shot);
    SDL_FreeSurface(image);
    return differ > 0 ? 1 : 0;
}
