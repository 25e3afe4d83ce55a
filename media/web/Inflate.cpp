#include "media/web/Inflate.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace Morvath_Zendrel {

namespace {

// A code's symbols are found by a table of its next fastBits bits, which holds
// all but the rarest codes; a longer code is read a bit at a time.
constexpr int fastBits = 10;
constexpr int longestCode = 15;

struct Code {
    // For each value of the stream's next fastBits bits, the symbol whose code
    // they begin with, shifted left 4, and the code's length; 0 where the code
    // is longer than fastBits (or none).
    std::uint16_t fast[1 << fastBits];
    // How many codes each length has, and the symbols in the codes' order.
    std::uint16_t count[longestCode + 1];
    std::uint16_t symbol[288];
};

constexpr std::uint16_t lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t distanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,    65,    97,    129,
                                            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The code whose lengths, one per symbol, are given (0: the symbol has none).
// False for lengths that ask for more codes than there are; a code with room
// to spare is kept, and a gap in it is found when the stream uses it.
bool makeCode(Code& code, const std::uint8_t* lengths, int symbols)
{
    std::memset(code.count, 0, sizeof code.count);
    for (int s = 0; s < symbols; s++)
        code.count[lengths[s]]++;
    code.count[0] = 0;
    int left = 1;
    for (int length = 1; length <= longestCode; length++) {
        left = (left << 1) - code.count[length];
        if (left < 0)
            return false;
    }
    int offset[longestCode + 2];
    int next[longestCode + 1];
    offset[1] = 0;
    next[1] = 0;
    for (int length = 1; length <= longestCode; length++) {
        offset[length + 1] = offset[length] + code.count[length];
        if (length > 1)
            next[length] = (next[length - 1] + code.count[length - 1]) << 1;
    }
    std::memset(code.fast, 0, sizeof code.fast);
    for (int s = 0; s < symbols; s++) {
        const int length = lengths[s];
        if (length == 0)
            continue;
        code.symbol[offset[length]++] = std::uint16_t(s);
        const int canonical = next[length]++;
        if (length > fastBits)
            continue;
        // The stream holds a code's bits first bit lowest.
        int reversed = 0;
        for (int b = 0; b < length; b++)
            reversed |= ((canonical >> b) & 1) << (length - 1 - b);
        for (int at = reversed; at < (1 << fastBits); at += 1 << length)
            code.fast[at] = std::uint16_t(s << 4 | length);
    }
    return true;
}

class Stream {
public:
    Stream(const unsigned char* in, size_t size) : in(in), size(size) {}

    // At least n (up to 32) bits in hand. Past the end the stream reads as
    // zeros, which whole() counts against it.
    void need(int n)
    {
        while (held < n) {
            if (at < size)
                bits |= std::uint64_t(in[at]) << held;
            at++;
            held += 8;
        }
    }

    unsigned peek() const { return unsigned(bits); }

    void drop(int n)
    {
        bits >>= n;
        held -= n;
    }

    unsigned take(int n)
    {
        need(n);
        const unsigned value = unsigned(bits) & ((1u << n) - 1);
        drop(n);
        return value;
    }

    // The next symbol of code, or -1 for bits that begin no code of it.
    int symbol(const Code& code)
    {
        need(longestCode);
        const unsigned entry = code.fast[peek() & ((1u << fastBits) - 1)];
        if (entry != 0) {
            drop(int(entry & 15));
            return int(entry >> 4);
        }
        // Canonical codes of one length are consecutive, and each length's
        // first code follows the last of the length before, doubled.
        int first = 0, index = 0, value = 0;
        for (int length = 1; length <= longestCode; length++) {
            value |= (peek() >> (length - 1)) & 1;
            const int count = code.count[length];
            if (value - first < count) {
                drop(length);
                return code.symbol[index + value - first];
            }
            index += count;
            first = (first + count) << 1;
            value <<= 1;
        }
        return -1;
    }

    // The rest of the last byte begun is skipped, and the bytes in hand are
    // given back; false past the end.
    bool toByte()
    {
        drop(held & 7);
        at -= size_t(held / 8);
        bits = 0;
        held = 0;
        return at <= size;
    }

    void skip(size_t n) { at += n; }
    const unsigned char* here() const { return in + at; }
    size_t left() const { return at < size ? size - at : 0; }

    // Whether no bit read came from past the end. Runs long past it
    // (a broken stream read as zeros) end early too.
    bool whole() const { return at * 8 - size_t(held) <= size * 8; }
    bool runaway() const { return at > size + 64; }

private:
    const unsigned char* in;
    size_t size;
    size_t at = 0;
    std::uint64_t bits = 0;
    int held = 0;
};

class Inflater {
public:
    Inflater(const unsigned char* in, size_t inSize, unsigned char* out, size_t outSize)
        : stream(in, inSize), out(out), outSize(outSize)
    {
    }

    bool run()
    {
        bool last = false;
        while (!last) {
            last = stream.take(1) == 1;
            const unsigned type = stream.take(2);
            bool ok = false;
            if (type == 0)
                ok = stored();
            else if (type == 1)
                ok = fixedBlock();
            else if (type == 2)
                ok = dynamicBlock();
            if (!ok || stream.runaway())
                return false;
        }
        return stream.whole() && made == outSize;
    }

private:
    bool stored()
    {
        if (!stream.toByte() || stream.left() < 4)
            return false;
        const unsigned char* head = stream.here();
        const unsigned length = unsigned(head[0]) | unsigned(head[1]) << 8;
        const unsigned complement = unsigned(head[2]) | unsigned(head[3]) << 8;
        if ((length ^ 0xffffu) != complement)
            return false;
        stream.skip(4);
        if (stream.left() < length || outSize - made < length)
            return false;
        if (length > 0)
            std::memcpy(out + made, stream.here(), length);
        stream.skip(length);
        made += length;
        return true;
    }

    bool fixedBlock()
    {
        if (!fixedMade) {
            std::uint8_t lengths[288 + 30];
            std::memset(lengths, 8, 144);
            std::memset(lengths + 144, 9, 112);
            std::memset(lengths + 256, 7, 24);
            std::memset(lengths + 280, 8, 8);
            std::memset(lengths + 288, 5, 30);
            makeCode(fixedLiterals, lengths, 288);
            makeCode(fixedDistances, lengths + 288, 30);
            fixedMade = true;
        }
        return codes(fixedLiterals, fixedDistances);
    }

    bool dynamicBlock()
    {
        const int literalCount = int(stream.take(5)) + 257;
        const int distanceCount = int(stream.take(5)) + 1;
        const int lengthCodeCount = int(stream.take(4)) + 4;
        if (literalCount > 286 || distanceCount > 30)
            return false;
        static constexpr std::uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        std::uint8_t lengths[286 + 30] = {};
        for (int k = 0; k < lengthCodeCount; k++)
            lengths[order[k]] = std::uint8_t(stream.take(3));
        if (!makeCode(literals, lengths, 19))
            return false;
        const int total = literalCount + distanceCount;
        for (int k = 0; k < total;) {
            const int symbol = stream.symbol(literals);
            if (symbol < 0)
                return false;
            if (symbol < 16) {
                lengths[k++] = std::uint8_t(symbol);
                continue;
            }
            std::uint8_t value = 0;
            int repeat = 0;
            if (symbol == 16) {
                if (k == 0)
                    return false;
                value = lengths[k - 1];
                repeat = 3 + int(stream.take(2));
            } else if (symbol == 17) {
                repeat = 3 + int(stream.take(3));
            } else {
                repeat = 11 + int(stream.take(7));
            }
            if (k + repeat > total)
                return false;
            while (repeat-- > 0)
                lengths[k++] = value;
        }
        if (lengths[256] == 0)
            return false;  // a block with no end
        std::uint8_t distanceLengths[30];
        std::memcpy(distanceLengths, lengths + literalCount, size_t(distanceCount));
        return makeCode(literals, lengths, literalCount) && makeCode(distances, distanceLengths, distanceCount) &&
               codes(literals, distances);
    }

    bool codes(const Code& literalCode, const Code& distanceCode)
    {
        for (;;) {
            int symbol = stream.symbol(literalCode);
            if (symbol < 256) {
                if (symbol < 0 || made == outSize)
                    return false;
                out[made++] = std::uint8_t(symbol);
                continue;
            }
            if (symbol == 256)
                return true;
            symbol -= 257;
            if (symbol >= 29)
                return false;
            const size_t length = lengthBase[symbol] + stream.take(lengthExtra[symbol]);
            const int which = stream.symbol(distanceCode);
            if (which < 0 || which >= 30)
                return false;
            const size_t distance = distanceBase[which] + stream.take(distanceExtra[which]);
            if (distance > made || length > outSize - made || stream.runaway())
                return false;
            unsigned char* to = out + made;
            const unsigned char* from = to - distance;
            if (distance >= length) {
                std::memcpy(to, from, length);
            } else {
                for (size_t k = 0; k < length; k++)
                    to[k] = from[k];
            }
            made += length;
        }
    }

    Stream stream;
    unsigned char* out;
    size_t outSize;
    size_t made = 0;
    Code literals, distances;
    Code fixedLiterals, fixedDistances;
    bool fixedMade = false;
};

}  // namespace

bool inflateRaw(const unsigned char* in, size_t inSize, unsigned char* out, size_t outSize)
{
    // Its four tables take some 10 KB: kept off the stack.
    auto inflater = std::make_unique<Inflater>(in, inSize, out, outSize);
    return inflater->run();
}

}  // namespace Morvath_Zendrel
