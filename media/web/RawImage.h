// The raw form of an image that the web build's pack holds (written by
// web/pack-images.js): "ZRAW", then its width, its height and 1 if it has an
// alpha channel (0 if not), 4 bytes each, little-endian, then width x height
// pixels of red, green, blue and alpha bytes, row by row. A web page copies
// it into a surface instead of decoding a PNG; a filtered image (below) it
// turns back into pixels as it makes the surface.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace Morvath_Zendrel {

struct RawImage {
    std::uint32_t width = 0, height = 0;
    bool alpha = false;
    const unsigned char* pixels = nullptr;  // inside the bytes it was read from
};

// Whether bytes begin as a raw image does, whole or not.
bool looksRaw(std::string_view bytes);

// The raw image in bytes; false for anything else: another mark, a side of
// 0 or over 16384 pixels, an alpha flag other than 0 or 1, or a length other
// than the header's sizes make.
bool readRawImage(std::string_view bytes, RawImage& image);

// The form the pack holds an image in (web/pack-images.js writes it), which
// deflate packs tighter: "ZFLT", width, height and alpha flag as in a raw
// image; then the guess (1 the pixel to the left, 2 the one above, 3 their
// mean rounded down, 4 Paeth's, 5 the median edge detector's: the median of
// left, above and left + above - above-left), a flag (1 if the red and blue
// differences are taken from green's), a flag (1 if each channel's
// differences come as a plane of their own rather than pixel by pixel) and a
// byte of 0; then, for each pixel and channel (red, green, blue, and alpha if
// it has one), the pixel's level less the guess made from the finished
// levels of that channel, modulo 256. A guess takes 0 for a pixel left of the
// first column or above the first row.
struct FilteredImage {
    std::uint32_t width = 0, height = 0;
    bool alpha = false;
    int guess = 0;
    bool fromGreen = false, planar = false;
    const unsigned char* differences = nullptr;  // inside the bytes it was read from
};

// Whether bytes begin as a filtered image does, whole or not.
bool looksFiltered(std::string_view bytes);

// The filtered image in bytes; false for anything else: as readRawImage
// refuses, and a guess other than 1 to 5 or a flag other than 0 or 1.
bool readFilteredImage(std::string_view bytes, FilteredImage& image);

// How the pack holds each image, deflated on its own (web/pack-images.js):
// "ZDFL", the length of what it inflates to (4 bytes, little-endian), then a
// raw deflate stream of a filtered image (above).
bool looksDeflated(std::string_view bytes);

// Bytes that are not zeroed as they grow: what an image inflates into is
// written whole by the inflater, and a profile of the first menu put zeroing
// it first at about as long as the inflating.
template <typename T>
struct LeftUnset : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = LeftUnset<U>;
    };
    template <typename U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
using ImageBytes = std::vector<unsigned char, LeftUnset<unsigned char>>;

// The bytes a deflated image inflates to, into `into` (its old contents
// gone); false, and `into` empty, for anything else: another mark, a length
// over mostBytes, or a stream that is broken or inflates to another length.
bool inflateImage(std::string_view bytes, size_t mostBytes, ImageBytes& into);

// The filtered image's pixels, red, green, blue and alpha bytes (255 where it
// has no alpha), row by row, into rgba, width x height x 4 bytes.
void unfilter(const FilteredImage& image, unsigned char* rgba);

}  // namespace Morvath_Zendrel
