#include "media/web/RawImage.h"

namespace Morvath_Zendrel {

namespace {

constexpr size_t headBytes = 16;
constexpr std::uint32_t largestSide = 16384;

std::uint32_t wordAt(const std::string& bytes, size_t at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

}  // namespace

bool looksRaw(const std::string& bytes) { return bytes.compare(0, 4, "ZRAW") == 0; }

bool readRawImage(const std::string& bytes, RawImage& image)
{
    if (bytes.size() < headBytes || !looksRaw(bytes))
        return false;
    const std::uint32_t width = wordAt(bytes, 4), height = wordAt(bytes, 8), alpha = wordAt(bytes, 12);
    if (width < 1 || height < 1 || width > largestSide || height > largestSide || alpha > 1 ||
        bytes.size() - headBytes != std::uint64_t(width) * height * 4)
        return false;
    image.width = width;
    image.height = height;
    image.alpha = alpha == 1;
    image.pixels = reinterpret_cast<const unsigned char*>(bytes.data()) + headBytes;
    return true;
}

}  // namespace Morvath_Zendrel
