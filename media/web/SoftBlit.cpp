/*
 * Rectangles are worked out first and pixels touched afterwards: the plan functions cut a request
 * down to what lies inside both surface and clip, and the pixel loops then run over the resulting
 * boxes. Those loops check no bounds themselves, so they must be given boxes already cut to their
 * planes. Nothing is kept between calls; results come back through the reference parameters.
 */
#include "media/web/SoftBlit.h"

#include <algorithm>

namespace Morvath_Zendrel {

bool cutTo(Box& box, const Box& limit)
{
    const long left = std::max<long>(box.x, limit.x);
    const long top = std::max<long>(box.y, limit.y);
    const long right = std::min(long(box.x) + box.w, long(limit.x) + limit.w);
    const long bottom = std::min(long(box.y) + box.h, long(limit.y) + limit.h);
    if (box.w <= 0 || box.h <= 0 || limit.w <= 0 || limit.h <= 0 || right <= left || bottom <= top) {
        // The corner keeps its old value here; only the size tells that the box is empty.
        box.w = box.h = 0;
        return false;
    }
    box = {int(left), int(top), int(right - left), int(bottom - top)};
    return true;
}

bool planBlit(int sourceW, int sourceH, const Box* from, int x, int y, const Box& clip, Box& source, Box& target)
{
    source = from ? *from : Box{0, 0, sourceW, sourceH};
    target = {x, y, 0, 0};
    // Cut to the source: a corner off its top or left moves the target too.
    if (source.x < 0) {
        // Width and target must change before source.x is zeroed. With source.x -3, width 10 and
        // target.x 5, this leaves width 7 and target.x 8.
        source.w += source.x;
        target.x -= source.x;
        source.x = 0;
    }
    if (source.y < 0) {
        source.h += source.y;
        target.y -= source.y;
        source.y = 0;
    }
    // A corner beyond the source's far edge makes this zero or negative, which the test at the end
    // catches.
    source.w = std::min(source.w, sourceW - source.x);
    source.h = std::min(source.h, sourceH - source.y);
    // Cut to the clip, moving the source's corner along with the target's.
    if (clip.x > target.x) {
        source.w -= clip.x - target.x;
        source.x += clip.x - target.x;
        target.x = clip.x;
    }
    if (clip.y > target.y) {
        source.h -= clip.y - target.y;
        source.y += clip.y - target.y;
        target.y = clip.y;
    }
    // The room left is measured from target.x, so this has to follow the moves above.
    source.w = int(std::min<long>(source.w, long(clip.x) + clip.w - target.x));
    source.h = int(std::min<long>(source.h, long(clip.y) + clip.h - target.y));
    if (source.w <= 0 || source.h <= 0) {
        target.w = target.h = 0;
        return false;
    }
    target.w = source.w;
    target.h = source.h;
    return true;
}

bool planFill(const Box* rect, const Box& clip, Box& box)
{
    box = rect ? *rect : clip;
    return cutTo(box, clip);
}

bool planClip(const Box* rect, int w, int h, Box& clip)
{
    clip = rect ? *rect : Box{0, 0, w, h};
    return cutTo(clip, Box{0, 0, w, h});
}

void fillPixels(PixelPlane to, const Box& box, std::uint32_t pixel)
{
    for (int row = 0; row < box.h; ++row) {
        std::uint32_t* at = to.pixels + long(box.y + row) * to.pitch + box.x;
        std::fill(at, at + box.w, pixel);
    }
}

void copyPixels(const PixelPlane& from, const Box& source, PixelPlane to, const Box& target)
{
    for (int row = 0; row < source.h; ++row) {
        const std::uint32_t* in = from.pixels + long(source.y + row) * from.pitch + source.x;
        // The size comes from source alone; target gives just the corner.
        std::copy(in, in + source.w, to.pixels + long(target.y + row) * to.pitch + target.x);
    }
}

void blendPixels(const PixelPlane& from, const Box& source, PixelPlane to, const Box& target)
{
    for (int row = 0; row < source.h; ++row) {
        const std::uint32_t* in = from.pixels + long(source.y + row) * from.pitch + source.x;
        std::uint32_t* out = to.pixels + long(target.y + row) * to.pitch + target.x;
        for (int i = 0; i < source.w; ++i) {
            const std::uint32_t s = in[i];
            const std::uint32_t a = s >> 24;
            if (a == 0)
                continue;
            // The blend formula would fall one short here: 255 over 0 at alpha 255 gives 65025 >>
            // 8, or 254.
            if (a == 255) {
                out[i] = (out[i] & 0xFF000000u) | (s & 0x00FFFFFFu);
                continue;
            }
            const std::uint32_t d = out[i];
            // Each blended level stays between s and d, so no channel spills into its neighbour:
            // 200 over 100 at alpha 128 gives 150.
            out[i] = (d & 0xFF000000u) | blendLevel(s & 0xFF, d & 0xFF, a) |
                     blendLevel((s >> 8) & 0xFF, (d >> 8) & 0xFF, a) << 8 |
                     blendLevel((s >> 16) & 0xFF, (d >> 16) & 0xFF, a) << 16;
        }
    }
}

}  // namespace Morvath_Zendrel
