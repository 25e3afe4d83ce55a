// A game view's cell looks composed once.
#include "screens/CellLooks.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "board/Layout.h"
#include "media/Video.h"

namespace Morvath_Zendrel {

CellLooks::CellLooks() = default;

CellLooks::~CellLooks()
{
    clear();
    release(white);
}

void CellLooks::clear()
{
    for (auto& entry : looks)
        release(entry.second.square);
    looks.clear();
}

void CellLooks::forgetOldest()
{
    std::vector<uint64_t> stamps;
    stamps.reserve(looks.size());
    for (const auto& entry : looks)
        stamps.push_back(entry.second.lastUse);
    const auto middle = stamps.begin() + std::ptrdiff_t(stamps.size() / 2);
    std::nth_element(stamps.begin(), middle, stamps.end());
    const uint64_t kept = *middle;  // stamps are all different: this keeps the newer half
    for (auto it = looks.begin(); it != looks.end();) {
        if (it->second.lastUse < kept) {
            release(it->second.square);
            it = looks.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Surface* CellLooks::blankSquare(SDL_Surface* screen, bool white)
{
    if (!screen)
        return nullptr;
    // The screen's own format, no alpha of its own: the layers blend into it
    // exactly as they blend into the screen, and a copy of it is a plain copy.
    const SDL_PixelFormat* f = screen->format;
    SDL_Surface* square =
        SDL_CreateRGBSurface(SDL_SWSURFACE, cellPitch, cellPitch, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
    if (!square)
        return nullptr;
    SDL_FillRect(square, nullptr, white ? SDL_MapRGB(square->format, 255, 255, 255) : SDL_MapRGB(square->format, 0, 0, 0));
    return square;
}

SDL_Surface* CellLooks::whiteSquare(SDL_Surface* screen)
{
    if (!white)
        return white = blankSquare(screen, true);
    SDL_FillRect(white, nullptr, SDL_MapRGB(white->format, 255, 255, 255));
    return white;
}

bool CellLooks::sameColours(SDL_Surface* a, SDL_Surface* b)
{
    const SDL_PixelFormat* f = a->format;
    if (f->BytesPerPixel != 4 && f->BytesPerPixel != 2)
        return false;
    const uint32_t colour = f->Rmask | f->Gmask | f->Bmask;
    // Pixels read at their own width: a copy of a size known only at run
    // time is a call per pixel.
    auto sameRows = [&](auto pixel) {
        for (int y = 0; y < a->h; ++y) {
            const uint8_t* rowA = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
            const uint8_t* rowB = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w; ++x) {
                decltype(pixel) pa, pb;
                std::memcpy(&pa, rowA + x * sizeof pa, sizeof pa);
                std::memcpy(&pb, rowB + x * sizeof pb, sizeof pb);
                if (((pa ^ pb) & colour) != 0)
                    return false;
            }
        }
        return true;
    };
    SDL_LockSurface(a);
    SDL_LockSurface(b);
    const bool same = f->BytesPerPixel == 4 ? sameRows(uint32_t()) : sameRows(uint16_t());
    SDL_UnlockSurface(b);
    SDL_UnlockSurface(a);
    return same;
}

void CellLooks::release(SDL_Surface* square)
{
    if (square)
        SDL_FreeSurface(square);
}

void CellLooks::copy(SDL_Surface* square, SDL_Surface* screen, int x, int y) { blitAt(square, screen, x, y); }

bool fitsCell(const SDL_Surface* image) { return !image || (image->w <= cellPitch && image->h <= cellPitch); }

bool coversCell(const SDL_Surface* image)
{
    return image && image->w >= cellPitch && image->h >= cellPitch &&
           (image->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) == 0;
}

}  // namespace Morvath_Zendrel
