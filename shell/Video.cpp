// The few drawing primitives every screen shares.
#include "shell/Video.h"

#include <SDL_image.h>

#include <string>

namespace Morvath_Zendrel {

SDL_Surface* loadImage(const char* name)
{
    const std::string path = std::string("../../data/") + name;
    return IMG_Load(path.c_str());
}

void freeImage(SDL_Surface*& image)
{
    if (image)
        SDL_FreeSurface(image);
    image = nullptr;
}

void blitAt(SDL_Surface* image, SDL_Surface* screen, int x, int y)
{
    if (!image || !screen)
        return;
    SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
    SDL_BlitSurface(image, nullptr, screen, &to);
}

void blitPart(SDL_Surface* image, int sx, int sy, int w, int h, SDL_Surface* screen, int x, int y)
{
    if (!image || !screen || w <= 0 || h <= 0)
        return;
    SDL_Rect from = {Sint16(sx), Sint16(sy), Uint16(w), Uint16(h)};
    SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
    SDL_BlitSurface(image, &from, screen, &to);
}

void updateRect(SDL_Surface* screen, int x, int y, int w, int h)
{
    if (!screen)
        return;
    if (x == 0 && y == 0 && w == 0 && h == 0) {
        SDL_UpdateRect(screen, 0, 0, 0, 0);
        return;
    }
    long left = x < 0 ? 0 : x;
    long top = y < 0 ? 0 : y;
    long right = long(x) + w;
    long bottom = long(y) + h;
    if (right > screen->w)
        right = screen->w;
    if (bottom > screen->h)
        bottom = screen->h;
    if (right <= left || bottom <= top)
        return;
    SDL_UpdateRect(screen, Sint32(left), Sint32(top), Uint32(right - left), Uint32(bottom - top));
}

}  // namespace Morvath_Zendrel
