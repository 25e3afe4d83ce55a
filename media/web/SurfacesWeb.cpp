// The web page's surfaces: plain pixels in the program's memory, drawn by
// SoftBlit with SDL's own clipping and rounding. Emscripten's SDL keeps each
// surface as a canvas and blits with the browser; showing the screen through
// the gamma ramp then meant reading the whole canvas back, most of every
// update's time on a phone. Here the screen's pixels are already in memory,
// and web/zendrel.js hands the page an update in one pass through the ramp.
//
// Built by Emscripten only (web/). These definitions take the place of its
// SDL's for every surface call the program makes. Its SDL still opens the
// screen (SDL_SetVideoMode, whose surface keeps its pixels in memory, red in
// the low byte), maps colours and handles events.
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>

#include "media/web/SoftBlit.h"
#include "media/web/SurfacesWeb.h"

using namespace Morvath_Zendrel;

namespace {

// Every surface here and the screen keep red, green, blue and alpha in the
// bytes of a 32-bit pixel from the lowest.
constexpr Uint32 red = 0x000000FF, green = 0x0000FF00, blue = 0x00FF0000, alpha = 0xFF000000;

Box boxOf(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

SDL_Rect rectOf(const Box& b) { return {b.x, b.y, b.w, b.h}; }

PixelPlane planeOf(SDL_Surface* s) { return {static_cast<Uint32*>(s->pixels), s->pitch / 4, s->w, s->h}; }

bool drawable(SDL_Surface* s) { return s && s->pixels && s->format && s->format->BytesPerPixel == 4; }

}  // namespace

namespace {

// A surface as SDL_CreateRGBSurface makes it; its pixels zeroed only when
// `zeroed` (SDL's own surfaces start black and clear).
SDL_Surface* makeSurface(Uint32 flags, int width, int height, int depth, Uint32 Rmask, Uint32 Gmask, Uint32 Bmask,
                         Uint32 Amask, bool zeroed)
{
    if (depth != 32 || Rmask != red || Gmask != green || Bmask != blue || (Amask != 0 && Amask != alpha) ||
        width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        SDL_SetError("only 32-bit surfaces with red in the low byte, of 1 to 16384 pixels a side");
        return nullptr;
    }
    auto* surface = static_cast<SDL_Surface*>(std::calloc(1, sizeof(SDL_Surface)));
    auto* format = static_cast<SDL_PixelFormat*>(std::calloc(1, sizeof(SDL_PixelFormat)));
    const size_t bytes = size_t(width) * size_t(height) * 4;
    void* pixels = zeroed ? std::calloc(bytes, 1) : std::malloc(bytes);
    if (!surface || !format || !pixels) {
        std::free(surface);
        std::free(format);
        std::free(pixels);
        SDL_SetError("out of memory");
        return nullptr;
    }
    format->format = SDL_PIXELFORMAT_RGBA8888;  // Emscripten's SDL names its own layout so
    format->BitsPerPixel = 32;
    format->BytesPerPixel = 4;
    format->Rmask = Rmask;
    format->Gmask = Gmask;
    format->Bmask = Bmask;
    format->Amask = Amask;
    format->Gshift = 8;
    format->Bshift = 16;
    format->Ashift = Amask ? 24 : 0;
    format->Aloss = Amask ? 0 : 8;
    format->refcount = 1;
    // As in SDL 1.2, an alpha channel is blended from the start.
    surface->flags = (flags & ~SDL_SRCALPHA) | (Amask ? SDL_SRCALPHA : 0);
    surface->format = format;
    surface->w = width;
    surface->h = height;
    surface->pitch = width * 4;
    surface->pixels = pixels;
    surface->clip_rect = {0, 0, width, height};
    surface->refcount = 1;
    return surface;
}

}  // namespace

namespace Morvath_Zendrel {

SDL_Surface* surfaceToFill(int width, int height, bool hasAlpha)
{
    return makeSurface(SDL_SWSURFACE, width, height, 32, red, green, blue, hasAlpha ? alpha : 0, false);
}

}  // namespace Morvath_Zendrel

extern "C" {

SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 Rmask, Uint32 Gmask,
                                  Uint32 Bmask, Uint32 Amask)
{
    return makeSurface(flags, width, height, depth, Rmask, Gmask, Bmask, Amask, true);
}

void SDL_FreeSurface(SDL_Surface* surface)
{
    // The screen is SDL's, freed by it.
    if (!surface || surface == SDL_GetVideoSurface() || --surface->refcount > 0)
        return;
    std::free(surface->pixels);
    std::free(surface->format);
    std::free(surface);
}

// The pixels are always in memory.
int SDL_LockSurface(SDL_Surface*) { return 0; }
void SDL_UnlockSurface(SDL_Surface*) {}

SDL_bool SDL_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect)
{
    if (!surface)
        return SDL_FALSE;
    Box wanted = rect ? boxOf(*rect) : Box{};
    Box clip;
    const bool kept = planClip(rect ? &wanted : nullptr, surface->w, surface->h, clip);
    surface->clip_rect = rectOf(clip);
    return kept ? SDL_TRUE : SDL_FALSE;
}

void SDL_GetClipRect(SDL_Surface* surface, SDL_Rect* rect)
{
    if (surface && rect)
        *rect = surface->clip_rect;
}

int SDL_FillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 colour)
{
    if (!drawable(surface)) {
        SDL_SetError("SDL_FillRect(): not a surface of 32-bit pixels");
        return -1;
    }
    Box wanted = rect ? boxOf(*rect) : Box{};
    Box box;
    if (planFill(rect ? &wanted : nullptr, boxOf(surface->clip_rect), box))
        fillPixels(planeOf(surface), box, colour);
    return 0;
}

int SDL_UpperBlit(SDL_Surface* source, const SDL_Rect* from, SDL_Surface* target, SDL_Rect* to)
{
    if (!drawable(source) || !drawable(target)) {
        SDL_SetError("SDL_UpperBlit(): not surfaces of 32-bit pixels");
        return -1;
    }
    Box part = from ? boxOf(*from) : Box{};
    Box read, written;
    const bool drawn = planBlit(source->w, source->h, from ? &part : nullptr, to ? to->x : 0, to ? to->y : 0,
                                boxOf(target->clip_rect), read, written);
    if (drawn) {
        if ((source->flags & SDL_SRCALPHA) && source->format->Amask)
            blendPixels(planeOf(source), read, planeOf(target), written);
        else
            copyPixels(planeOf(source), read, planeOf(target), written);
    }
    if (to)
        *to = rectOf(written);
    return 0;
}

// For web/zendrel.js, which shows the screen: copies a w x h rectangle at
// (left, top) of the screen's pixels (`fromPitch` pixels a row) to the same
// place in `to` (`toPitch` pixels a row), each colour through the gamma
// ramp's tables (768 words: red, green and blue, each level already in its
// byte, the red one carrying the opaque alpha). Here rather than in the
// page's script, which took half again as long.
EMSCRIPTEN_KEEPALIVE void zendrel_through_ramp(const Uint32* from, int fromPitch, Uint32* to, int toPitch, int left,
                                               int top, int w, int h, const Uint32* tables)
{
    const Uint32* red = tables;
    const Uint32* green = tables + 256;
    const Uint32* blue = tables + 512;
    for (int row = top; row < top + h; ++row) {
        const Uint32* in = from + long(row) * fromPitch + left;
        Uint32* out = to + long(row) * toPitch + left;
        for (int i = 0; i < w; ++i) {
            const Uint32 c = in[i];
            out[i] = red[c & 0xFF] | green[(c >> 8) & 0xFF] | blue[(c >> 16) & 0xFF];
        }
    }
}

}  // extern "C"
