// The click every accepted move makes.
#include "media/Sound.h"

#include <cmath>
#include <cstring>

namespace Morvath_Zendrel {

Sound::Sound() : opened(false), copy(nullptr), cursor(nullptr), remaining(0), sampleBytes(0), silentBuffers(0)
{
    std::memset(&obtained, 0, sizeof obtained);
    std::memset(sample, 0, sizeof sample);

    // A device that differs from this request in rate or sample format is closed again, since the
    // click is synthesised as 16-bit samples for 8192 Hz.
    SDL_AudioSpec wanted;
    std::memset(&wanted, 0, sizeof wanted);
    wanted.freq = frequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = bufferSamples;
    wanted.callback = callback;
    wanted.userdata = this;
    if (SDL_OpenAudio(&wanted, &obtained) < 0)
        return;
    if (obtained.freq != frequency || obtained.format != AUDIO_S16SYS) {
        SDL_CloseAudio();
        return;
    }
    opened = true;
    synthesise();
}

Sound::~Sound()
{
    // Closing ends the callback before the copy it reads from is freed.
    if (opened) {
        SDL_PauseAudio(1);
        SDL_CloseAudio();
    }
    delete[] copy;
}

void Sound::synthesise()
{
    sampleBytes = 0;
    double a = 0;
    auto store = [&] {
        // sampleBytes counts bytes, two to a sample, so sample n has the phase 2π·n/16: sixteen
        // samples make one wave.
        double v = std::sin(sampleBytes * (1.0 / 8192.0) * M_PI * 512) * a;
        v = std::trunc(v);
        if (v < -32768)
            v = -32768;
        if (v > 32767)
            v = 32767;
        const int16_t value = int16_t(v);
        std::memcpy(sample + sampleBytes, &value, sizeof value);
        sampleBytes += 2;
    };
    do {
        store();
        a += 64;
    } while (sampleBytes <= sampleCapacity - 1 && a < 8192);
    // From 8192, multiplying by 0.9 takes 86 steps to fall to 1 or less, so the click ends at 428
    // bytes, well inside sample.
    while (sampleBytes <= sampleCapacity - 1 && a > 1) {
        store();
        a *= 0.9;
    }
}

void Sound::play()
{
    SDL_PauseAudio(1);
    // The lock keeps the callback from reading copy while it is replaced and cursor and remaining
    // are reset to match.
    SDL_LockAudio();
    delete[] copy;
    copy = new uint8_t[sampleBytes];
    std::memcpy(copy, sample, sampleBytes);
    cursor = copy;
    remaining = sampleBytes;
    silentBuffers = 0;
    SDL_UnlockAudio();
    SDL_PauseAudio(0);
}

void Sound::callback(void* user, Uint8* stream, int length)
{
    Sound* self = static_cast<Sound*>(user);
    uint32_t left = length < 0 ? 0 : uint32_t(length);
    // With 256-byte buffers the 428-byte click takes two calls: 256 bytes, then 172 and 84 zeros.
    // That mixed buffer does not count as silent.
    if (self->remaining != 0) {
        const uint32_t n = left < self->remaining ? left : self->remaining;
        std::memcpy(stream, self->cursor, n);
        self->cursor += n;
        stream += n;
        self->remaining -= n;
        left -= n;
    } else if (++self->silentBuffers >= drainBuffers) {
        SDL_PauseAudio(1);
    }
    if (left)
        std::memset(stream, 0, left);
}

}  // namespace Morvath_Zendrel
