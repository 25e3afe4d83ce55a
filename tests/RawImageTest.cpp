// The web page copies an image of its pack without decoding it; whatever
// bytes sit in that image's place must be read as the image they describe or
// refused, never read past.
#include "media/web/RawImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

using namespace Morvath_Zendrel;

namespace {

// The four bytes of v, lowest first, whatever the byte order of the machine: 16385 is 0x4001 and
// gives 01 40 00 00.
std::string word(std::uint32_t v)
{
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

// A 16-byte header (mark, width, height, alpha flag) and then pixelBytes bytes of filler. The byte
// count is given apart from the size, so a case can hold more or fewer bytes than its header
// promises. Exactly four characters of mark are read, so it must have at least that many.
std::string raw(std::uint32_t w, std::uint32_t h, std::uint32_t alpha, size_t pixelBytes, const char* mark = "ZRAW")
{
    return std::string(mark, 4) + word(w) + word(h) + word(alpha) + std::string(pixelBytes, '\x7f');
}

TEST(RawImage, ReadsAWholeImage)
{
    // Four bytes a pixel, whatever the alpha flag says. Byte 16 is the first after the header, and
    // marking it shows where the pixels begin.
    std::string bytes = raw(3, 2, 1, 3 * 2 * 4);
    bytes[16] = 'r';
    RawImage image;
    ASSERT_TRUE(readRawImage(bytes, image));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_TRUE(image.alpha);
    // The image points into the caller's bytes and holds no copy, so bytes must outlive every use
    // of image.pixels.
    EXPECT_EQ(image.pixels, reinterpret_cast<const unsigned char*>(bytes.data()) + 16);
    EXPECT_EQ(image.pixels[0], 'r');

    // The bytes here are a temporary, gone at the end of the statement, so only the alpha flag may
    // be looked at afterwards.
    ASSERT_TRUE(readRawImage(raw(1, 1, 0, 4), image));
    EXPECT_FALSE(image.alpha);
    // 16384 is the longest side accepted; the refusals below try 16385.
    ASSERT_TRUE(readRawImage(raw(16384, 1, 0, 16384 * 4), image));
}

TEST(RawImage, RefusesWhatIsNotAWholeImage)
{
    // Sizes must match exactly: 3 x 3 pixels need 36 bytes, so 35 and 37 are both refused. The two
    // 16385 cases carry all their pixels, which leaves the side as the only ground for refusal.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"the mark cut short", "ZRA"},
        {"the header cut short", raw(2, 2, 0, 0).substr(0, 15)},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0')},
        {"another mark", raw(1, 1, 0, 4, "ZRAX")},
        {"no width", raw(0, 5, 0, 0)},
        {"no height", raw(5, 0, 0, 0)},
        {"too wide", raw(16385, 1, 0, 16385 * 4)},
        {"too tall", raw(1, 16385, 0, 16385 * 4)},
        {"an alpha flag of 2", raw(1, 1, 2, 4)},
        {"one byte short", raw(3, 3, 1, 35)},
        {"one byte long", raw(3, 3, 1, 37)},
        {"a size whose product wraps in 32 bits", raw(16384, 16384, 0, 0)},
        {"a header and no pixels", raw(2, 2, 0, 0)},
    };
    for (const auto& c : cases) {
        RawImage image;
        EXPECT_FALSE(readRawImage(c.bytes, image)) << c.what;
        // The image is new for each case, so a refusal has to leave the pointer null.
        EXPECT_EQ(image.pixels, nullptr) << c.what;
    }
}

// A filtered image: the header, the method bytes and the differences.
std::string filtered(std::uint32_t w, std::uint32_t h, std::uint32_t alpha, std::string method, std::string differences)
{
    return "ZFLT" + word(w) + word(h) + word(alpha) + method + differences;
}

// Values above 127 stand for negative differences modulo 256: 254 is -2 and 246 is -10. A list
// also keeps the zero bytes at which a plain string literal would end.
std::string bytesOf(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += char(v);
    return s;
}

// Each guess and layout, on images small enough to work out by hand: the
// pixels come back exactly, alpha 255 where the image has none.
TEST(FilteredImage, GivesBackThePixels)
{
    // (10, 20, 30) then (15, 18, 40): beside each other, or one above the other.
    const std::string rgb = bytesOf({10, 20, 30, 255, 15, 18, 40, 255});
    // A 2 x 2 image whose four channels are alike: 65 60 / 80 90.
    const std::string square = bytesOf({65, 65, 65, 65, 60, 60, 60, 60, 80, 80, 80, 80, 90, 90, 90, 90});
    // Gives all four channels the same difference. For the mean, 65 60 / 80 90 becomes 65, 60 - 32
    // = 28, 80 - 32 = 48 and 90 - (80 + 60) / 2 = 20, halves rounded down and neighbours outside
    // the image taken as 0. For the last pixel Paeth's guess is 80, leaving 10, and the median
    // edge's is 80 + 60 - 65 = 75, leaving 15.
    auto each4 = [](std::initializer_list<int> v) {
        std::string s;
        for (int x : v)
            s += std::string(4, char(x));
        return s;
    };
    // The method bytes are the guess, the green flag, the plane flag and a 0. Without alpha a
    // pixel has three differences: 15 - 10 = 5, 18 - 20 = 254, 40 - 30 = 10. From green, red and
    // blue are first taken less green, so the pixels are (-10, 20, 10) and (-3, 18, 22), and red
    // differs by 7. In planes the same six bytes come as both reds, both greens, both blues.
    const struct {
        const char* what;
        std::string bytes;
        std::string pixels;
    } cases[] = {
        {"left, pixel by pixel", filtered(2, 1, 0, bytesOf({1, 0, 0, 0}), bytesOf({10, 20, 30, 5, 254, 10})), rgb},
        {"above", filtered(1, 2, 0, bytesOf({2, 0, 0, 0}), bytesOf({10, 20, 30, 5, 254, 10})), rgb},
        {"left, from green", filtered(2, 1, 0, bytesOf({1, 1, 0, 0}), bytesOf({246, 20, 10, 7, 254, 12})), rgb},
        {"left, from green, in planes", filtered(2, 1, 0, bytesOf({1, 1, 1, 0}), bytesOf({246, 7, 20, 254, 10, 12})),
         rgb},
        {"the mean", filtered(2, 2, 1, bytesOf({3, 0, 0, 0}), each4({65, 28, 48, 20})), square},
        {"Paeth's", filtered(2, 2, 1, bytesOf({4, 0, 0, 0}), each4({65, 251, 15, 10})), square},
        {"the median edge", filtered(2, 2, 1, bytesOf({5, 0, 0, 0}), each4({65, 251, 15, 15})), square},
    };
    for (const auto& c : cases) {
        FilteredImage image;
        ASSERT_TRUE(looksFiltered(c.bytes)) << c.what;
        ASSERT_TRUE(readFilteredImage(c.bytes, image)) << c.what;
        std::string pixels(c.pixels.size(), '\0');
        // Must come before unfilter, which is given no length and could otherwise write past the
        // end of the buffer.
        ASSERT_EQ(pixels.size(), size_t(image.width) * image.height * 4) << c.what;
        unfilter(image, reinterpret_cast<unsigned char*>(&pixels[0]));
        EXPECT_EQ(pixels, c.pixels) << c.what;
    }
}

TEST(FilteredImage, RefusesWhatIsNotAWholeImage)
{
    // A valid method, so the cases using it can be refused only for their size, alpha flag or byte
    // count. A 2 x 2 image needs 12 bytes of differences without alpha and 16 with it, hence 11
    // and 17.
    const std::string left = bytesOf({1, 0, 0, 0});
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"a raw image", raw(1, 1, 0, 4)},
        {"the method cut short", filtered(1, 1, 0, "\x01", "")},
        {"no width", filtered(0, 1, 0, left, "")},
        {"too tall", filtered(1, 16385, 0, left, std::string(16385 * 3, '\0'))},
        {"an alpha flag of 2", filtered(1, 1, 2, left, std::string(4, '\0'))},
        {"guess 0", filtered(1, 1, 0, bytesOf({0, 0, 0, 0}), std::string(3, '\0'))},
        {"guess 6", filtered(1, 1, 0, bytesOf({6, 0, 0, 0}), std::string(3, '\0'))},
        {"a green flag of 2", filtered(1, 1, 0, bytesOf({1, 2, 0, 0}), std::string(3, '\0'))},
        {"a plane flag of 2", filtered(1, 1, 0, bytesOf({1, 0, 2, 0}), std::string(3, '\0'))},
        {"a last method byte not 0", filtered(1, 1, 0, bytesOf({1, 0, 0, 1}), std::string(3, '\0'))},
        {"one byte short", filtered(2, 2, 0, left, std::string(11, '\0'))},
        {"one byte long", filtered(2, 2, 1, left, std::string(17, '\0'))},
        {"a size whose product wraps in 32 bits", filtered(16384, 16384, 0, left, "")},
    };
    for (const auto& c : cases) {
        FilteredImage image;
        EXPECT_FALSE(readFilteredImage(c.bytes, image)) << c.what;
        EXPECT_EQ(image.differences, nullptr) << c.what;
    }
}

// How the pack holds an image: "ZDFL", the length it inflates to, then the
// stream. Here the stream is one stored block of "abc" (final, type 0, then
// its length and the length's complement).
TEST(DeflatedImage, InflatesOnlyAStreamOfItsLengthWithinTheBound)
{
    // The explicit 5 keeps the zero byte inside the literal. "abc" stands apart because its
    // letters are hex digits and would be read as part of the \xff escape.
    const std::string stored = std::string("\x01\x03\x00\xfc\xff", 5) + "abc";
    // The bound is inclusive: a length of 3 passes with most at 3 and fails at 2. The stated
    // length must also be what the stream really gives, so 4 is refused although 16 would allow
    // it.
    const struct {
        const char* what;
        std::string bytes;
        size_t most;
        const char* inflated;  // null: refused
    } cases[] = {
        {"a whole image", "ZDFL" + word(3) + stored, 3, "abc"},
        {"a length over the bound", "ZDFL" + word(3) + stored, 2, nullptr},
        {"a length longer than the stream gives", "ZDFL" + word(4) + stored, 16, nullptr},
        {"another mark", "ZFLT" + word(3) + stored, 16, nullptr},
        {"the length cut short", "ZDFL" + word(3).substr(0, 2), 16, nullptr},
        {"a length near 4 GiB", "ZDFL" + word(0xFFFFFFFFu) + stored, 4u << 20, nullptr},
    };
    for (const auto& c : cases) {
        // Starting with old contents shows that success replaces them instead of appending, and
        // that a refusal leaves the buffer empty.
        const std::string leftOver = "left over";
        ImageBytes into(leftOver.begin(), leftOver.end());
        EXPECT_EQ(inflateImage(c.bytes, c.most, into), c.inflated != nullptr) << c.what;
        EXPECT_EQ(std::string(into.begin(), into.end()), c.inflated ? c.inflated : "") << c.what;
    }
}

}  // namespace
