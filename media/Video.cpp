// The few drawing primitives every screen shares.
#include "media/Video.h"

#include <algorithm>
#include <string>

#include "media/DataFile.h"
#include "media/Platform.h"

namespace Morvath_Zendrel {

SDL_Surface* inScreenFormat(SDL_Surface* image)
{
    // The screen format's own blend rounds differently from the one that
    // blends the file's format, so an image with alpha is blitted as it is.
    if (!image || (image->flags & SDL_SRCALPHA) || !SDL_GetVideoSurface())
        return image;
    SDL_Surface* converted = displayFormatCopy(image);
    if (!converted)
        return image;
    SDL_FreeSurface(image);
    return converted;
}

namespace {

// Forty times the largest image shipped (backdrop.png, under 100 KB).
constexpr size_t maxImageBytes = 4 << 20;

}  // namespace

SDL_Surface* loadImage(const char* name, bool convert)
{
    // Read as the help pages and Peg boards are: a pipe, a device or a folder
    // in its place is a missing image, not a wait for ever.
    const std::string path = std::string("../../data/") + name;
    std::string bytes;
    if (!readRegularFile(path.c_str(), maxImageBytes, bytes))
        return nullptr;
    SDL_Surface* image = decodeImage(path, bytes);
    return convert ? inScreenFormat(image) : image;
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

bool clipToScreen(int width, int height, int& x, int& y, int& w, int& h)
{
    const long left = x < 0 ? 0 : x;
    const long top = y < 0 ? 0 : y;
    const long right = std::min(long(x) + w, long(width));
    const long bottom = std::min(long(y) + h, long(height));
    if (right <= left || bottom <= top)
        return false;
    x = int(left);
    y = int(top);
    w = int(right - left);
    h = int(bottom - top);
    return true;
}

void updateRect(SDL_Surface* screen, int x, int y, int w, int h)
{
    if (!screen)
        return;
    if (x == 0 && y == 0 && w == 0 && h == 0) {
        SDL_UpdateRect(screen, 0, 0, 0, 0);
        return;
    }
    if (clipToScreen(screen->w, screen->h, x, y, w, h))
        SDL_UpdateRect(screen, x, y, Uint32(w), Uint32(h));
}

}  // namespace Morvath_Zendrel
