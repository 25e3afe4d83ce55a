// The raw form of an image that the web build's pack holds (written by
// web/pack-images.js): "ZRAW", then its width, its height and 1 if it has an
// alpha channel (0 if not), 4 bytes each, little-endian, then width x height
// pixels of red, green, blue and alpha bytes, row by row. A web page copies
// it into a surface instead of decoding a PNG.
#pragma once

#include <cstdint>
#include <string>

namespace Morvath_Zendrel {

struct RawImage {
    std::uint32_t width = 0, height = 0;
    bool alpha = false;
    const unsigned char* pixels = nullptr;  // inside the bytes it was read from
};

// Whether bytes begin as a raw image does, whole or not.
bool looksRaw(const std::string& bytes);

// The raw image in bytes; false for anything else: another mark, a side of
// 0 or over 16384 pixels, an alpha flag other than 0 or 1, or a length other
// than the header's sizes make.
bool readRawImage(const std::string& bytes, RawImage& image);

}  // namespace Morvath_Zendrel
