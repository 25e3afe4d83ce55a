// Any rectangles to the web page's blitter: an image's size, the part of it
// blitted, where it goes, the target's clip and a fill. The rectangles come
// from the program and from data files (a help page's subimage lines), so
// whatever they are, every read must stay inside the image and every write
// inside the target: each surface is its own allocation, checked by the
// address sanitizer, and the pixels outside the clip must not change.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "media/web/SoftBlit.h"

using namespace Morvath_Zendrel;

namespace {

// The next signed 16-bit number of the input, or 0 once it is used up.
struct Reader {
    const uint8_t* data;
    size_t size;
    int next()
    {
        if (size < 2)
            return 0;
        const int value = int16_t(uint16_t(data[0] | data[1] << 8));
        data += 2;
        size -= 2;
        return value;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in{data, size};
    const int imageW = 1 + std::abs(in.next()) % 64, imageH = 1 + std::abs(in.next()) % 64;
    const int targetW = 1 + std::abs(in.next()) % 96, targetH = 1 + std::abs(in.next()) % 96;
    const bool whole = in.next() & 1;
    const Box from{in.next(), in.next(), in.next(), in.next()};
    const int x = in.next(), y = in.next();
    const Box wantedClip{in.next(), in.next(), in.next(), in.next()};
    const Box fill{in.next(), in.next(), in.next(), in.next()};

    std::vector<uint32_t> image(size_t(imageW) * size_t(imageH));
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint32_t(i * 2654435761u);
    std::vector<uint32_t> target(size_t(targetW) * size_t(targetH), 0x5A5A5A5Au);
    const PixelPlane source{image.data(), imageW, imageW, imageH};
    const PixelPlane to{target.data(), targetW, targetW, targetH};

    Box clip;
    if (!planClip(&wantedClip, targetW, targetH, clip))
        return 0;
    Box read, written;
    if (planBlit(imageW, imageH, whole ? nullptr : &from, x, y, clip, read, written)) {
        if (read.w != written.w || read.h != written.h)
            std::abort();
        copyPixels(source, read, to, written);
        blendPixels(source, read, to, written);
    }
    Box filled;
    if (planFill(&fill, clip, filled))
        fillPixels(to, filled, 0);
    for (int row = 0; row < targetH; ++row) {
        for (int col = 0; col < targetW; ++col) {
            const bool inside = col >= clip.x && col < clip.x + clip.w && row >= clip.y && row < clip.y + clip.h;
            if (!inside && target[size_t(row) * size_t(targetW) + size_t(col)] != 0x5A5A5A5Au)
                std::abort();  // drawn outside the clip
        }
    }
    return 0;
}
