// Blits and fills of 32-bit pixels in the program's own memory, with SDL's
// software blitter's clipping and rounding. The web page's surfaces are drawn
// by these (SurfacesWeb.cpp); on a desktop SDL draws, and the tests hold these
// to SDL's results pixel for pixel.
#pragma once

#include <cstdint>

namespace Morvath_Zendrel {

struct Box {
    int x, y, w, h;
};

// Pixels of four bytes, `pitch` pixels from the start of one row to the next.
struct PixelPlane {
    std::uint32_t* pixels;
    int pitch;
    int w, h;
};

// Cuts box to the part inside limit; false, and box empty, when there is none.
bool cutTo(Box& box, const Box& limit);

// Where a blit draws, worked out as SDL_BlitSurface does: the source
// rectangle (all of a w x h source when null) cut to the source, the target's
// top-left corner moved as much as the source's was, and both cut to the
// target's clip. `target` is what SDL writes back into its destination
// rectangle: where the pixels went, empty when nothing is drawn.
bool planBlit(int sourceW, int sourceH, const Box* from, int x, int y, const Box& clip, Box& source, Box& target);

// What SDL_FillRect fills: the rectangle (the whole clip when null) cut to
// the clip.
bool planFill(const Box* rect, const Box& clip, Box& box);

// The clip SDL_SetClipRect keeps: the rectangle (all of a w x h surface when
// null) cut to the surface; false when nothing is left.
bool planClip(const Box* rect, int w, int h, Box& clip);

// Sets every pixel of box (already cut) to pixel.
void fillPixels(PixelPlane to, const Box& box, std::uint32_t pixel);

// Copies the source box to the same-sized box at target's corner.
void copyPixels(const PixelPlane& from, const Box& source, PixelPlane to, const Box& target);

// Draws the source box over the target as SDL blends a surface with an alpha
// channel: alpha in each source pixel's high byte, the three colour channels
// in the other bytes, in the same order in source and target. A clear pixel
// leaves the target as it was, an opaque one replaces it.
void blendPixels(const PixelPlane& from, const Box& source, PixelPlane to, const Box& target);

// One channel of that blend: the level s over d at alpha a (neither 0 nor
// 255, which blendPixels takes as clear and opaque). The difference times
// alpha is shifted down, rounding towards minus infinity, not divided by 255:
// that is SDL's rounding.
constexpr std::uint32_t blendLevel(std::uint32_t s, std::uint32_t d, std::uint32_t a)
{
    return std::uint32_t(int(d) + ((int(s) - int(d)) * int(a) >> 8));
}

}  // namespace Morvath_Zendrel
