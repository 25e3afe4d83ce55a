/*
 * Turns the bytes of a packed image back into RGBA pixels. A four-byte mark at the start tells a
 * deflated wrapper, plain pixels and filtered differences apart; a wrapper is inflated first and
 * its contents are then tested for the other two. The readers check the header and the exact size
 * but copy no pixels: the image they fill points into the bytes given, which must outlive it.
 * unfilter then rebuilds each level by adding its difference to a guess from neighbours already
 * rebuilt, and relies on the checks readFilteredImage made.
 */
#include "media/web/RawImage.h"

#include <cstddef>

#include "media/web/Inflate.h"

namespace Morvath_Zendrel {

namespace {

// The mark, width, height and alpha flag, four bytes each; a filtered image has four method bytes
// more.
constexpr size_t headBytes = 16;
constexpr std::uint32_t largestSide = 16384;

// Reads a little-endian word byte by byte, so at needs no alignment. Callers check first that four
// bytes are there.
std::uint32_t wordAt(std::string_view bytes, size_t at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

// The median edge detector's guess: left or above where above-left lies
// beyond both, else the plane through the three.
int medianGuess(int a, int b, int ab)
{
    // With a = 10 and b = 20, an ab of 25 gives 10, an ab of 5 gives 20 and an ab of 12 gives 18.
    const int high = a > b ? a : b, low = a > b ? b : a;
    return ab >= high ? low : ab <= low ? high : a + b - ab;
}

int paethGuess(int a, int b, int ab)
{
    // Picks the neighbour nearest to q, ties going to a, then b. For a = 10, b = 20, ab = 12, q is
    // 18 and the distances are 8, 2 and 6, so the guess is 20.
    const int q = a + b - ab;
    const int pa = q > a ? q - a : a - q, pb = q > b ? q - b : b - q, pc = q > ab ? q - ab : ab - q;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : ab;
}

}  // namespace

// compare stops at the end of a shorter view, so fewer than four bytes simply do not match.
bool looksRaw(std::string_view bytes) { return bytes.compare(0, 4, "ZRAW") == 0; }

bool readRawImage(std::string_view bytes, RawImage& image)
{
    if (bytes.size() < headBytes || !looksRaw(bytes))
        return false;
    const std::uint32_t width = wordAt(bytes, 4), height = wordAt(bytes, 8), alpha = wordAt(bytes, 12);
    // The product is taken in 64 bits and the size must match exactly: 2 x 3 pixels need 24 bytes
    // after the header.
    if (width < 1 || height < 1 || width > largestSide || height > largestSide || alpha > 1 ||
        bytes.size() - headBytes != std::uint64_t(width) * height * 4)
        return false;
    image.width = width;
    image.height = height;
    image.alpha = alpha == 1;
    image.pixels = reinterpret_cast<const unsigned char*>(bytes.data()) + headBytes;
    return true;
}

bool looksFiltered(std::string_view bytes) { return bytes.compare(0, 4, "ZFLT") == 0; }

bool readFilteredImage(std::string_view bytes, FilteredImage& image)
{
    constexpr size_t head = headBytes + 4;
    if (bytes.size() < head || !looksFiltered(bytes))
        return false;
    const std::uint32_t width = wordAt(bytes, 4), height = wordAt(bytes, 8), alpha = wordAt(bytes, 12);
    const auto* method = reinterpret_cast<const unsigned char*>(bytes.data()) + headBytes;
    // An opaque image stores three differences a pixel, not four, so 2 x 3 pixels need 18 bytes
    // after the 20 of the head. A guess outside 1 to 5 is refused here because unfilter does not
    // check it.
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

bool looksDeflated(std::string_view bytes) { return bytes.compare(0, 4, "ZDFL") == 0; }

bool inflateImage(std::string_view bytes, size_t mostBytes, ImageBytes& into)
{
    into.clear();
    // The stated size is held against mostBytes before resize, so a broken header cannot ask for a
    // huge buffer.
    if (bytes.size() < 8 || !looksDeflated(bytes) || wordAt(bytes, 4) > mostBytes)
        return false;
    into.resize(wordAt(bytes, 4));
    const auto* stream = reinterpret_cast<const unsigned char*>(bytes.data()) + 8;
    // inflateRaw fails unless the stream fills into exactly; a partial result is cleared.
    if (!inflateRaw(stream, bytes.size() - 8, into.data(), into.size())) {
        into.clear();
        return false;
    }
    return true;
}

namespace {

// The guess is a template argument, so the choice is made at compile time and not once for each
// pixel.
template <int guess>
inline int guessed(int a, int b, int ab)
{
    if constexpr (guess == 1)
        return a;
    else if constexpr (guess == 2)
        return b;
    else if constexpr (guess == 3)
        return (a + b) >> 1;
    else if constexpr (guess == 4)
        return paethGuess(a, b, ab);
    else
        return medianGuess(a, b, ab);
}

// One channel of the image: out is its first level in the pixels, d its first
// difference, step the distance from one difference to the next, and green,
// if not 0, the distance from a difference to green's of the same pixel.
template <int guess, bool withGreen>
void unfilterChannel(const unsigned char* d, size_t step, std::ptrdiff_t green, unsigned char* out, size_t width,
                     size_t height)
{
    // Output pixels take four bytes even when the image has three channels. d runs on from row to
    // row, as the differences have no padding.
    const size_t row = width * 4;
    for (size_t y = 0; y < height; ++y, out += row) {
        // Outside the image a guess reads 0: the first row and column are the
        // only places that ask. The levels to the left (a) and above-left
        // (ab) are carried along the row rather than read back.
        const unsigned char* above = y > 0 ? out - row : nullptr;
        int a = 0, ab = 0;
        unsigned char* level = out;
        for (size_t x = 0; x < width; ++x, level += 4, d += step) {
            int difference = *d;
            if constexpr (withGreen)
                difference += d[green];
            const int b = above ? above[4 * x] : 0;
            // The sum wraps to a byte: a difference of 250 on a guess of 10 gives 260, stored as
            // 4.
            a = static_cast<unsigned char>(difference + guessed<guess>(a, b, ab));
            *level = static_cast<unsigned char>(a);
            // The level above this pixel is above-left of the next, so ab changes only after the
            // guess has used it.
            ab = b;
        }
    }
}

template <int guess>
void unfilterChannel(bool withGreen, const unsigned char* d, size_t step, std::ptrdiff_t green, unsigned char* out,
                     size_t width, size_t height)
{
    if (withGreen)
        unfilterChannel<guess, true>(d, step, green, out, width, height);
    else
        unfilterChannel<guess, false>(d, step, green, out, width, height);
}

}  // namespace

void unfilter(const FilteredImage& image, unsigned char* rgba)
{
    const size_t width = image.width, height = image.height, count = width * height;
    const int channels = image.alpha ? 4 : 3;
    // An opaque image holds no alpha differences, so its alpha bytes are filled in here.
    if (!image.alpha)
        for (size_t i = 3; i < count * 4; i += 4)
            rgba[i] = 255;
    // Each channel's guesses read that channel's levels only: one at a time.
    for (int c = 0; c < channels; ++c) {
        // In a 2 x 3 planar image channel 2 starts at 12 with step 1; interleaved with three
        // channels it starts at 2 with step 3.
        const size_t step = image.planar ? 1 : size_t(channels);
        const size_t from = image.planar ? c * count : size_t(c);
        // Green's difference is read, not its rebuilt level, so channel 0 can be done before
        // green. The offset is negative for channel 2.
        const std::ptrdiff_t green = std::ptrdiff_t(image.planar ? count : 1) - std::ptrdiff_t(from);
        const bool withGreen = image.fromGreen && (c == 0 || c == 2);
        const unsigned char* d = image.differences + from;
        switch (image.guess) {
        case 1: unfilterChannel<1>(withGreen, d, step, green, rgba + c, width, height); break;
        case 2: unfilterChannel<2>(withGreen, d, step, green, rgba + c, width, height); break;
        case 3: unfilterChannel<3>(withGreen, d, step, green, rgba + c, width, height); break;
        case 4: unfilterChannel<4>(withGreen, d, step, green, rgba + c, width, height); break;
        // Only 5 arrives here once readFilteredImage has accepted the header.
        default: unfilterChannel<5>(withGreen, d, step, green, rgba + c, width, height); break;
        }
    }
}

}  // namespace Morvath_Zendrel
