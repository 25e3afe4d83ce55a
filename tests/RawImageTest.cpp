// The web page copies an image of its pack without decoding it; whatever
// bytes sit in that image's place must be read as the image they describe or
// refused, never read past.
#include "media/web/RawImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace Morvath_Zendrel;

namespace {

std::string word(std::uint32_t v)
{
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

std::string raw(std::uint32_t w, std::uint32_t h, std::uint32_t alpha, size_t pixelBytes, const char* mark = "ZRAW")
{
    return std::string(mark, 4) + word(w) + word(h) + word(alpha) + std::string(pixelBytes, '\x7f');
}

TEST(RawImage, ReadsAWholeImage)
{
    std::string bytes = raw(3, 2, 1, 3 * 2 * 4);
    bytes[16] = 'r';
    RawImage image;
    ASSERT_TRUE(readRawImage(bytes, image));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_TRUE(image.alpha);
    EXPECT_EQ(image.pixels, reinterpret_cast<const unsigned char*>(bytes.data()) + 16);
    EXPECT_EQ(image.pixels[0], 'r');

    ASSERT_TRUE(readRawImage(raw(1, 1, 0, 4), image));
    EXPECT_FALSE(image.alpha);
    ASSERT_TRUE(readRawImage(raw(16384, 1, 0, 16384 * 4), image));
}

TEST(RawImage, RefusesWhatIsNotAWholeImage)
{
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
        EXPECT_EQ(image.pixels, nullptr) << c.what;
    }
}

}  // namespace
