/*
 * Recognises two image layouts held in memory, one of plain RGBA pixels and one of differences
 * from guessed levels, and turns the second back into RGBA. The readers check the header and the
 * exact length, then fill a description whose pointer leads into the caller's string, so that
 * string must outlive it unchanged. A filtered image goes through readFilteredImage first and then
 * unfilter, which checks nothing again.
 */
#include "shell/RawImage.h"

#include <cstddef>

namespace Morvath_Zendrel {

namespace {

constexpr size_t headBytes = 16;
constexpr std::uint32_t largestSide = 16384;

// Puts the word together low byte first, whatever the machine's order or the alignment: bytes 0,
// 1, 0, 0 give 256. The caller makes sure four bytes are there.
std::uint32_t wordAt(const std::string& bytes, size_t at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

// The median edge detector's guess: left or above where above-left lies
// beyond both, else the plane through the three.
int medianGuess(int a, int b, int ab)
{
    // With a 10 and b 20, an ab of 25 gives 10, 5 gives 20 and 12 gives 18.
    const int high = a > b ? a : b, low = a > b ? b : a;
    return ab >= high ? low : ab <= low ? high : a + b - ab;
}

int paethGuess(int a, int b, int ab)
{
    // Picks the neighbour nearest to a + b - ab, ties going to a, then b. For 10, 20 and 12 the
    // target is 18, so b is taken.
    const int q = a + b - ab;
    const int pa = q > a ? q - a : a - q, pb = q > b ? q - b : b - q, pc = q > ab ? q - ab : ab - q;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : ab;
}

}  // namespace

bool looksRaw(const std::string& bytes) { return bytes.compare(0, 4, "ZRAW") == 0; }

bool readRawImage(const std::string& bytes, RawImage& image)
{
    if (bytes.size() < headBytes || !looksRaw(bytes))
        return false;
    const std::uint32_t width = wordAt(bytes, 4), height = wordAt(bytes, 8), alpha = wordAt(bytes, 12);
    // The length must match exactly: a 2 by 3 image takes 16 + 24 bytes.
    if (width < 1 || height < 1 || width > largestSide || height > largestSide || alpha > 1 ||
        bytes.size() - headBytes != std::uint64_t(width) * height * 4)
        return false;
    image.width = width;
    image.height = height;
    image.alpha = alpha == 1;
    image.pixels = reinterpret_cast<const unsigned char*>(bytes.data()) + headBytes;
    return true;
}

bool looksFiltered(const std::string& bytes) { return bytes.compare(0, 4, "ZFLT") == 0; }

bool readFilteredImage(const std::string& bytes, FilteredImage& image)
{
    constexpr size_t head = headBytes + 4;
    if (bytes.size() < head || !looksFiltered(bytes))
        return false;
    const std::uint32_t width = wordAt(bytes, 4), height = wordAt(bytes, 8), alpha = wordAt(bytes, 12);
    const auto* method = reinterpret_cast<const unsigned char*>(bytes.data()) + headBytes;
    // Four method bytes follow the header: guess 1 to 5, two flags and a zero. Without alpha a
    // pixel takes 3 bytes.
    if (width < 1 || height < 1 || width > largestSide || height > largestSide || alpha > 1 || method[0] < 1 ||
        method[0] > 5 || method[1] > 1 || method[2] > 1 || method[3] != 0 ||
        bytes.size() - head != std::uint64_t(width) * height * (alpha ? 4 : 3))
        return false;
    image.width = width;
    image.height = height;
    image.alpha = alpha == 1;
    image.guess = method[0];
    image.fromGreen = method[1] == 1;
    image.planar = method[2] == 1;
    image.differences = method + 4;
    return true;
}

// rgba must have room for width x height x 4 bytes. Rows run downwards and pixels rightwards
// because each guess needs neighbours already restored.
void unfilter(const FilteredImage& image, unsigned char* rgba)
{
    const size_t width = image.width, height = image.height, count = width * height, row = width * 4;
    const int channels = image.alpha ? 4 : 3;
    const unsigned char* d = image.differences;
    if (!image.alpha)
        for (size_t i = 3; i < count * 4; i += 4)
            rgba[i] = 255;
    // Each channel's guesses read that channel's levels only: one at a time.
    for (int c = 0; c < channels; ++c) {
        // In a 2 by 3 image, channel 2 starts at 12 when planar, else at 2.
        const size_t step = image.planar ? 1 : size_t(channels);
        const size_t from = image.planar ? c * count : size_t(c);
        const size_t greenAt = image.planar ? count : 1;
        const bool withGreen = image.fromGreen && (c == 0 || c == 2);
        for (size_t y = 0; y < height; ++y) {
            unsigned char* out = rgba + y * row + c;
            size_t next = from + y * width * step;
            for (size_t x = 0; x < width; ++x, out += 4, next += step) {
                int difference = d[next];
                // Adds the same pixel's stored green difference, not its level. Interleaved by 3,
                // blue of pixel 4 is at 14 and green at 14 - 2 + 1 = 13.
                if (withGreen)
                    difference += d[next - from + greenAt];
                // Neighbours off the image count as 0. The sum wraps to a byte: 250 + 10 is stored
                // as 4.
                const int a = x > 0 ? out[-4] : 0;
                const int b = y > 0 ? out[-std::ptrdiff_t(row)] : 0;
                const int ab = x > 0 && y > 0 ? out[-std::ptrdiff_t(row) - 4] : 0;
                int guessed;
                switch (image.guess) {
                case 1: guessed = a; break;
                case 2: guessed = b; break;
                case 3: guessed = (a + b) >> 1; break;
                case 4: guessed = paethGuess(a, b, ab); break;
                default: guessed = medianGuess(a, b, ab); break;
                }
                *out = static_cast<unsigned char>(difference + guessed);
            }
        }
    }
}

}  // namespace Morvath_Zendrel
