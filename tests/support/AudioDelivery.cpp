// The link-time wrap behind AudioDelivery (the test binary is linked with
// --wrap=SDL_OpenAudio).
#include "support/AudioDelivery.h"

#include <SDL.h>

#include <stdexcept>

extern "C" int __real_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained);

namespace Morvath_Zendrel {
namespace testing_support {

namespace {

struct Delivery {
    bool active = false;
    int frequency = 0;
    uint16_t format = 0;
    uint8_t channels = 0;
    uint16_t samples = 0;
};

// Devices are opened on the main thread only.
Delivery delivered;

}  // namespace

AudioDelivery::AudioDelivery(int frequency, uint16_t format, uint8_t channels, uint16_t samples)
{
    if (delivered.active)
        throw std::logic_error("one AudioDelivery at a time");
    delivered = {true, frequency, format, channels, samples};
}

AudioDelivery::~AudioDelivery() { delivered = Delivery{}; }

}  // namespace testing_support
}  // namespace Morvath_Zendrel

extern "C" int __wrap_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained)
{
    const int result = __real_SDL_OpenAudio(desired, obtained);
    const auto& d = Morvath_Zendrel::testing_support::delivered;
    if (result == 0 && obtained && d.active) {
        obtained->freq = d.frequency;
        obtained->format = d.format;
        obtained->channels = d.channels;
        obtained->samples = d.samples;
    }
    return result;
}
