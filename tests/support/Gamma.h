// What the screen shows of a colour the program drew: the program sets a
// gamma of 1.6 (SDL_SetGamma), and SDL turns it into a ramp of 16-bit levels
// of which the display shows the high byte. The one model of it, with one
// tolerance: every test that compares a screenshot with the data's images
// uses it, and the contrast check sees the art through it (the review
// sheets' own copy in tools/art/vision.py is held to it by that check).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Morvath_Zendrel {
namespace testing_support {

constexpr double screenGamma = 1.6;

// How many levels a shown channel may be off the ramp's value. None: on
// Xvfb, as photographed by ImageMagick, the screen shows exactly the ramp's
// high byte. A display that rounds on its own way would need one here, and
// then for every comparison alike.
constexpr int gammaTolerance = 0;

// The level the screen shows for a channel level the program drew.
inline int shownLevel(int drawn)
{
    static const std::array<int, 256> ramp = [] {
        std::array<int, 256> levels{};
        for (int v = 0; v < 256; ++v) {
            const long value = std::lround(std::pow(v / 256.0, 1 / screenGamma) * 65535.0);
            levels[size_t(v)] = int((value > 65535 ? 65535 : value) >> 8);
        }
        return levels;
    }();
    return ramp[size_t(drawn & 0xFF)];
}

// Whether a shown 0xRRGGBB pixel is the drawn one seen through the ramp.
inline bool shownAs(uint32_t shown, uint32_t drawn)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((shown >> shift) & 0xFF) - shownLevel(int((drawn >> shift) & 0xFF))) > gammaTolerance)
            return false;
    }
    return true;
}

}  // namespace testing_support
}  // namespace Morvath_Zendrel
