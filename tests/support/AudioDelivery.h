// Makes the audio device deliver another format than the one asked for: the
// test binary is linked with SDL_OpenAudio wrapped, and while an
// AudioDelivery exists the device is opened as asked but reports the
// frequency, format, channels and buffer size given here as what it
// delivers. Without one, SDL_OpenAudio goes through to SDL unchanged.
#pragma once

#include <cstdint>

namespace Morvath_Zendrel {
namespace testing_support {

class AudioDelivery {
public:
    AudioDelivery(int frequency, uint16_t format, uint8_t channels, uint16_t samples);
    ~AudioDelivery();

private:
    AudioDelivery(const AudioDelivery&) = delete;
    AudioDelivery& operator=(const AudioDelivery&) = delete;
};

}  // namespace testing_support
}  // namespace Morvath_Zendrel
