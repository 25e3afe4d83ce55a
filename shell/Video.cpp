// The few drawing primitives every screen shares.
#include "shell/Video.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Morvath_Zendrel {

SDL_Surface* inScreenFormat(SDL_Surface* image)
{
    // The screen format's own blend rounds differently from the one that
    // blends the file's format, so an image with alpha is blitted as it is.
    if (!image || (image->flags & SDL_SRCALPHA) || !SDL_GetVideoSurface())
        return image;
    SDL_Surface* converted = SDL_DisplayFormat(image);
    if (!converted)
        return image;
    SDL_FreeSurface(image);
    return converted;
}

SDL_Surface* loadImage(const char* name, bool convert)
{
    const std::string path = std::string("../../data/") + name;
    SDL_Surface* image = IMG_Load(path.c_str());
    return convert ? inScreenFormat(image) : image;
}

void freeImage(SDL_Surface*& image)
{
    if (image)
        SDL_FreeSurface(image);
    image = nullptr;
}

namespace {

// SDL blends an image with an alpha channel onto the 32-bit screen through
// its general per-pixel path, the slowest part of drawing a game screen. The
// same arithmetic, done here for the one pairing of formats the program
// blits, gives the same pixels several times sooner. For source alpha a:
// 0 leaves the pixel alone; 255 copies the colour and sets the screen's
// unused byte to 255; anything between takes d + ((s - d) * a >> 8) for
// each colour channel (an arithmetic shift, rounding down) and
// a + (u * (255 - a) >> 8) for the unused byte u. Tests hold this to SDL's
// own blit over every colour, alpha and clipping.
int unusedShift(const SDL_PixelFormat* f)
{
    const uint32_t unused = ~(f->Rmask | f->Gmask | f->Bmask);
    for (int shift = 0; shift < 32; shift += 8) {
        if (unused == 0xFFu << shift)
            return shift;
    }
    return -1;
}

bool blendsHere(const SDL_Surface* image, const SDL_Surface* screen)
{
    const SDL_PixelFormat* s = image->format;
    const SDL_PixelFormat* d = screen->format;
    return (image->flags & SDL_SRCALPHA) && !(image->flags & SDL_SRCCOLORKEY) && s->alpha == SDL_ALPHA_OPAQUE &&
           s->BytesPerPixel == 4 && s->Amask != 0 && s->Rloss == 0 && s->Gloss == 0 && s->Bloss == 0 &&
           s->Aloss == 0 && d->BytesPerPixel == 4 && d->Amask == 0 && d->Rloss == 0 && d->Gloss == 0 &&
           d->Bloss == 0 && unusedShift(d) >= 0;
}

inline uint32_t blendChannel(uint32_t s, uint32_t d, int a)
{
    return uint32_t((((int(s) - int(d)) * a) >> 8) + int(d));
}

// Blits the source rectangle (sx, sy, w, h) of image to (x, y), clipped as
// SDL clips a blit: to the image, then to the screen's clip rectangle.
void blend(SDL_Surface* image, int sx, int sy, int w, int h, SDL_Surface* screen, int x, int y)
{
    if (sx < 0) {
        w += sx;
        x -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        y -= sy;
        sy = 0;
    }
    w = std::min(w, image->w - sx);
    h = std::min(h, image->h - sy);
    const SDL_Rect& clip = screen->clip_rect;
    if (x < clip.x) {
        w -= clip.x - x;
        sx += clip.x - x;
        x = clip.x;
    }
    if (y < clip.y) {
        h -= clip.y - y;
        sy += clip.y - y;
        y = clip.y;
    }
    w = std::min(w, clip.x + int(clip.w) - x);
    h = std::min(h, clip.y + int(clip.h) - y);
    if (w <= 0 || h <= 0)
        return;

    if (SDL_MUSTLOCK(image) && SDL_LockSurface(image) < 0)
        return;
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0) {
        if (SDL_MUSTLOCK(image))
            SDL_UnlockSurface(image);
        return;
    }
    const SDL_PixelFormat* s = image->format;
    const SDL_PixelFormat* d = screen->format;
    const int uShift = unusedShift(d);
    for (int row = 0; row < h; ++row) {
        const uint32_t* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) +
                                                                 (sy + row) * image->pitch) + sx;
        uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + (y + row) * screen->pitch) + x;
        for (int i = 0; i < w; ++i) {
            const uint32_t p = from[i];
            const int a = int((p & s->Amask) >> s->Ashift);
            if (a == 0)
                continue;
            const uint32_t sr = (p & s->Rmask) >> s->Rshift;
            const uint32_t sg = (p & s->Gmask) >> s->Gshift;
            const uint32_t sb = (p & s->Bmask) >> s->Bshift;
            if (a == 255) {
                to[i] = (sr << d->Rshift) | (sg << d->Gshift) | (sb << d->Bshift) | (0xFFu << uShift);
                continue;
            }
            const uint32_t q = to[i];
            const uint32_t r = blendChannel(sr, (q & d->Rmask) >> d->Rshift, a);
            const uint32_t g = blendChannel(sg, (q & d->Gmask) >> d->Gshift, a);
            const uint32_t b = blendChannel(sb, (q & d->Bmask) >> d->Bshift, a);
            const uint32_t u = uint32_t(a) + ((((q >> uShift) & 0xFFu) * uint32_t(255 - a)) >> 8);
            to[i] = (r << d->Rshift) | (g << d->Gshift) | (b << d->Bshift) | (u << uShift);
        }
    }
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
    if (SDL_MUSTLOCK(image))
        SDL_UnlockSurface(image);
}

}  // namespace

void blitAt(SDL_Surface* image, SDL_Surface* screen, int x, int y)
{
    if (!image || !screen)
        return;
    if (blendsHere(image, screen)) {
        blend(image, 0, 0, image->w, image->h, screen, Sint16(x), Sint16(y));
        return;
    }
    SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
    SDL_BlitSurface(image, nullptr, screen, &to);
}

void blitPart(SDL_Surface* image, int sx, int sy, int w, int h, SDL_Surface* screen, int x, int y)
{
    if (!image || !screen || w <= 0 || h <= 0)
        return;
    if (blendsHere(image, screen)) {
        // SDL takes a blit's rectangle in 16 bits; so does the blend.
        blend(image, Sint16(sx), Sint16(sy), Uint16(w), Uint16(h), screen, Sint16(x), Sint16(y));
        return;
    }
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
