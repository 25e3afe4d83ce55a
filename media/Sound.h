// The click every accepted move makes: a 512 Hz sine burst of 214 samples,
// synthesised once and played through SDL's audio callback.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace Morvath_Zendrel {

class Sound {
public:
    static constexpr int frequency = 8192;
    static constexpr int bufferSamples = 128;
    static constexpr uint32_t sampleCapacity = 8192;
    // Silent buffers handed out after a click before the device pauses. The
    // SDL 1.2 compatibility layer converts several buffers ahead and drops
    // what it holds when the device pauses, so pausing at the first silent
    // buffer would cut the click to its first few milliseconds.
    static constexpr uint32_t drainBuffers = 16;

    // Opens the device; opened tells whether the click can be played.
    Sound();
    ~Sound();

    // Starts the click from its beginning, cutting off one still sounding.
    void play();

    // Runs on SDL's audio thread: hands out the rest of the click, then
    // silence, and pauses the device once the click has been played out and
    // drained.
    static void callback(void* user, Uint8* stream, int length);

    // Writes the click into sample: a linear rise over 128 samples, then an
    // exponential fall over 86.
    void synthesise();

    SDL_AudioSpec obtained;
    bool opened;
    uint8_t* copy;
    uint8_t* cursor;
    uint32_t remaining;
    uint8_t sample[sampleCapacity];
    uint32_t sampleBytes;
    uint32_t silentBuffers;

private:
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
};

}  // namespace Morvath_Zendrel
