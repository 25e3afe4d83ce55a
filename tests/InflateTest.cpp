// The web page's images come deflated one by one and the program inflates
// them: every kind of block zlib writes must come back byte for byte, and a
// stream that is broken, cut short or of another length than the image's
// must be refused without writing past the image.
#include "media/web/Inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Morvath_Zendrel;

namespace {

using Bytes = std::vector<unsigned char>;

// bytes as a raw deflate stream, as zlib writes it at that level and strategy.
Bytes deflated(const Bytes& bytes, int level, int strategy = Z_DEFAULT_STRATEGY)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 9, strategy), Z_OK);
    Bytes out(deflateBound(&z, uLong(bytes.size())) + 16);
    z.next_in = const_cast<unsigned char*>(bytes.data());
    z.avail_in = uInt(bytes.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Bytes much like an image's differences: runs, repeats from near and far
// back, and noise.
Bytes imageLike(size_t size)
{
    Bytes bytes;
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    while (bytes.size() < size) {
        const unsigned kind = next() % 4, length = 1 + next() % 300;
        for (unsigned k = 0; k < length && bytes.size() < size; k++) {
            if (kind == 0)
                bytes.push_back(0);
            else if (kind == 1 && bytes.size() > 40000)
                bytes.push_back(bytes[bytes.size() - 32768 + k % 5]);
            else if (kind == 2 && bytes.size() > 3)
                bytes.push_back(bytes[bytes.size() - 3]);
            else
                bytes.push_back(static_cast<unsigned char>(next()));
        }
    }
    return bytes;
}

bool inflates(const Bytes& stream, Bytes& out)
{
    return inflateRaw(stream.data(), stream.size(), out.data(), out.size());
}

}  // namespace

TEST(Inflate, GivesBackWhatZlibDeflatedInEveryKindOfBlock)
{
    const Bytes image = imageLike(200000);
    const struct {
        const char* what;
        Bytes original;
        int level, strategy;
    } cases[] = {
        {"stored blocks", image, 0, Z_DEFAULT_STRATEGY},
        {"fixed codes", image, 9, Z_FIXED},
        {"dynamic codes", image, 9, Z_DEFAULT_STRATEGY},
        {"dynamic codes, fastest", image, 1, Z_DEFAULT_STRATEGY},
        {"Huffman codes only", image, 9, Z_HUFFMAN_ONLY},
        {"one long run", Bytes(300000, 7), 9, Z_DEFAULT_STRATEGY},
        {"runs only", image, 9, Z_RLE},
        {"one byte", Bytes(1, 200), 9, Z_DEFAULT_STRATEGY},
        {"nothing", Bytes(), 9, Z_DEFAULT_STRATEGY},
    };
    for (const auto& c : cases) {
        const Bytes stream = deflated(c.original, c.level, c.strategy);
        Bytes out(c.original.size(), 0xAB);
        EXPECT_TRUE(inflates(stream, out)) << c.what;
        EXPECT_TRUE(out == c.original) << c.what;
    }
}

TEST(Inflate, RefusesAStreamOfAnotherLengthThanAsked)
{
    const Bytes image = imageLike(5000);
    for (const Bytes& stream : {deflated(image, 0), deflated(image, 9)}) {
        // One byte room past the asked length holds a canary that stays.
        for (size_t size : {image.size() - 1, image.size() + 1, size_t(0)}) {
            Bytes out(size + 1, 0xCD);
            EXPECT_FALSE(inflateRaw(stream.data(), stream.size(), out.data(), size)) << size;
            EXPECT_EQ(out[size], 0xCD) << "written past " << size;
        }
    }
}

TEST(Inflate, RefusesABrokenStream)
{
    const Bytes whole = deflated(imageLike(5000), 9);
    Bytes flipped = whole;
    flipped[whole.size() / 2] ^= 0x5A;
    const struct {
        const char* what;
        Bytes stream;
    } cases[] = {
        {"cut short", Bytes(whole.begin(), whole.begin() + long(whole.size() / 2))},
        {"the last byte gone", Bytes(whole.begin(), whole.end() - 1)},
        {"empty", Bytes()},
        {"a reserved block type", Bytes{0x07}},
        {"a stored length that is not its complement", Bytes{0x01, 4, 0, 4, 0, 1, 2, 3, 4}},
        {"a stored block longer than the stream", Bytes{0x01, 4, 0, 0xFB, 0xFF, 1, 2}},
        // A fixed block whose first code is a length: nothing yet to copy from.
        {"a distance back before the start", Bytes{0x03, 0x02, 0x00}},
        // A dynamic block whose code for the code lengths has no symbols.
        {"a code with no symbols", Bytes{0x05, 0x00, 0x00, 0x00}},
        {"a byte changed in the middle", flipped},
    };
    for (const auto& c : cases) {
        Bytes out(5000 + 1, 0xCD);
        EXPECT_FALSE(inflateRaw(c.stream.data(), c.stream.size(), out.data(), 5000)) << c.what;
        EXPECT_EQ(out[5000], 0xCD) << c.what;
    }
}
