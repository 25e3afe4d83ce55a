// The click: its samples, the callback's chunking and pausing, and one real
// play through SDL's disk audio driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "media/Sound.h"
#include "support/AudioDelivery.h"

using namespace Morvath_Zendrel;

namespace {

std::vector<int16_t> samplesOf(const Sound& sound)
{
    std::vector<int16_t> out(sound.sampleBytes / 2);
    std::memcpy(out.data(), sound.sample, sound.sampleBytes);
    return out;
}

// A Sound with no device (SDL_OpenAudio would start audio by itself, so it
// is pointed at a driver that does not exist): the callback is driven by hand.
struct Unopened {
    static Sound* make()
    {
        setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
        return new Sound;
    }
    Unopened() : owned(make()), sound(*owned)
    {
        EXPECT_FALSE(sound.opened);
        sound.synthesise();
    }
    std::vector<uint8_t> call(int length)
    {
        std::vector<uint8_t> stream(size_t(length), 0xAA);
        Sound::callback(&sound, stream.data(), length);
        return stream;
    }
    std::unique_ptr<Sound> owned;
    Sound& sound;
};

bool allZero(const uint8_t* from, const uint8_t* to)
{
    for (; from != to; ++from) {
        if (*from)
            return false;
    }
    return true;
}

}  // namespace

TEST(Click, IsA214SampleSineBurst)
{
    Unopened fixture;
    const std::vector<int16_t> samples = samplesOf(fixture.sound);
    ASSERT_EQ(fixture.sound.sampleBytes, 428u);
    ASSERT_EQ(samples.size(), 214u);
    const std::vector<int16_t> first = {0, 24, 90, 177, 256, 295, 271, 171, 0, -220, -452};
    const std::vector<int16_t> last = {-2, -2, -1, 0, 0, 0, 1, 1, 1, 0};
    EXPECT_EQ(std::vector<int16_t>(samples.begin(), samples.begin() + 11), first);
    EXPECT_EQ(std::vector<int16_t>(samples.end() - 10, samples.end()), last);
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 7000);
    EXPECT_LE(peak, 8192);
}

TEST(Click, UnopenedDeviceSynthesisesNothing)
{
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Sound sound;
    EXPECT_FALSE(sound.opened);
    EXPECT_EQ(sound.sampleBytes, 0u);
}

TEST(Click, CallbackHandsOutTheClickThenSilence)
{
    Unopened fixture;
    fixture.sound.play();
    const std::vector<int16_t> samples = samplesOf(fixture.sound);
    const uint8_t* click = fixture.sound.sample;

    const std::vector<uint8_t> first = fixture.call(256);
    EXPECT_EQ(std::memcmp(first.data(), click, 256), 0) << "a full first buffer of sound";

    const std::vector<uint8_t> second = fixture.call(256);
    EXPECT_EQ(std::memcmp(second.data(), click + 256, 172), 0) << "172 bytes of sound";
    EXPECT_TRUE(allZero(second.data() + 172, second.data() + 256)) << "then 84 of silence";
    EXPECT_EQ(fixture.sound.remaining, 0u);

    for (uint32_t i = 0; i < Sound::drainBuffers + 2; ++i) {
        const std::vector<uint8_t> later = fixture.call(256);
        EXPECT_TRUE(allZero(later.data(), later.data() + 256)) << "call " << i;
    }
    EXPECT_GE(fixture.sound.silentBuffers, Sound::drainBuffers);
}

TEST(Click, ASecondPlayRestartsTheClick)
{
    Unopened fixture;
    fixture.sound.play();
    const std::vector<uint8_t> start = fixture.call(100);
    fixture.sound.play();
    EXPECT_EQ(fixture.sound.remaining, 428u);
    EXPECT_EQ(fixture.call(100), start);
    EXPECT_EQ(fixture.sound.remaining, 328u);
}

TEST(Click, DevicePausesItselfAfterTheClick)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        Sound sound;
        ASSERT_TRUE(sound.opened);
        EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED) << "paused until the first click";
        sound.play();
        EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
        // Bounded wait: the dummy device consumes buffers in real time.
        for (int i = 0; i < 400 && SDL_GetAudioStatus() == SDL_AUDIO_PLAYING; ++i)
            usleep(10000);
        EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
        EXPECT_EQ(sound.remaining, 0u);
    }
    SDL_Quit();
}

// The device is kept only when it delivers 8192 samples a second of signed
// 16-bit samples in the machine's own order; channels and buffer size are
// not compared. A device it refuses is closed again and nothing is
// synthesised.
TEST(Click, RefusesADeviceOfAnotherRateOrFormat)
{
    constexpr uint16_t otherOrder = AUDIO_S16SYS == AUDIO_S16LSB ? AUDIO_S16MSB : AUDIO_S16LSB;
    struct Case {
        int frequency;
        uint16_t format;
        uint8_t channels;
        uint16_t samples;
        bool kept;
    } cases[] = {
        {8192, AUDIO_S16SYS, 1, 128, true},    {8192, AUDIO_S16SYS, 2, 512, true},
        {44100, AUDIO_S16SYS, 1, 128, false},  {8000, AUDIO_S16SYS, 1, 128, false},
        {8192, otherOrder, 1, 128, false},     {8192, AUDIO_U16SYS, 1, 128, false},
        {8192, AUDIO_S8, 1, 128, false},       {8192, AUDIO_U8, 1, 128, false},
    };
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const Case& c : cases) {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        {
            testing_support::AudioDelivery device(c.frequency, c.format, c.channels, c.samples);
            Sound sound;
            EXPECT_EQ(sound.opened, c.kept) << c.frequency << " Hz, format " << std::hex << c.format;
            EXPECT_EQ(sound.sampleBytes, c.kept ? 428u : 0u);
            EXPECT_EQ(SDL_GetAudioStatus(), c.kept ? SDL_AUDIO_PAUSED : SDL_AUDIO_STOPPED)
                << c.frequency << " Hz, format " << std::hex << c.format;
        }
        SDL_Quit();
    }
}

namespace {

// What the disk driver wrote: 16-bit frames of `channels` samples at `rate`.
struct Recording {
    std::vector<int16_t> samples;
    int channels;
    int rate;

    // First and last frame louder than a threshold, or -1.
    std::pair<long, long> burst(int threshold) const
    {
        long first = -1, last = -1;
        for (size_t i = 0; i < samples.size(); ++i) {
            if (std::abs(int(samples[i])) > threshold) {
                if (first < 0)
                    first = long(i) / channels;
                last = long(i) / channels;
            }
        }
        return {first, last};
    }
    int peak() const
    {
        int p = 0;
        for (int16_t s : samples)
            p = std::max(p, std::abs(int(s)));
        return p;
    }
};

Recording record(int plays)
{
    char path[] = "/tmp/zendrel-click-XXXXXX";
    const int fd = mkstemp(path);
    close(fd);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path, 1);
    Recording recording{{}, 0, 0};
    EXPECT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        Sound sound;
        EXPECT_TRUE(sound.opened);
        usleep(100000);
        for (int i = 0; i < plays; ++i)
            sound.play();
        usleep(600000);
    }
    SDL_Quit();
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(path);
    recording.samples.resize(bytes.size() / 2);
    std::memcpy(recording.samples.data(), bytes.data(), recording.samples.size() * 2);
    return recording;
}

}  // namespace

TEST(Click, DiskDriverRecordsOneBurstAsLongAsTheClick)
{
    // The compatibility layer converts the stream to the disk device's own
    // rate (16-bit stereo here), so the burst is measured in periods of its
    // 512 Hz tone, which no conversion changes: 214 samples at 8192 per
    // second are 13.4 periods, about 26 ms.
    Recording recording = record(1);
    recording.channels = 2;
    ASSERT_FALSE(recording.samples.empty());
    const auto [first, last] = recording.burst(200);
    ASSERT_GE(first, 0) << "no sound was written";
    int crossings = 0;
    long firstCrossing = -1, lastCrossing = -1;
    for (long f = first; f < last; ++f) {
        const int16_t a = recording.samples[size_t(f) * 2], b = recording.samples[size_t(f + 1) * 2];
        if ((a < 0) != (b < 0)) {
            ++crossings;
            if (firstCrossing < 0)
                firstCrossing = f;
            lastCrossing = f;
        }
    }
    // The threshold trims the quiet start of the rise and end of the fall.
    EXPECT_GE(crossings, 18) << "the click was cut short";
    EXPECT_LE(crossings, 28) << "more than one click";
    ASSERT_GT(crossings, 2);
    const double framesPerPeriod = 2.0 * double(lastCrossing - firstCrossing) / (crossings - 1);
    const double rate = framesPerPeriod * 512;
    EXPECT_GT(rate, 7000);
    EXPECT_LT(rate, 200000);
    EXPECT_GT(recording.peak(), 6000);
    EXPECT_LT(recording.peak(), 10000);
    // Silence after the burst, to the end of the recording.
    const long frames = long(recording.samples.size()) / recording.channels;
    EXPECT_GT(frames - last, 10 * framesPerPeriod);
}

TEST(Click, DiskDriverRecordsSilenceWithoutAPlay)
{
    const Recording recording = record(0);
    ASSERT_FALSE(recording.samples.empty());
    EXPECT_EQ(recording.peak(), 0);
}
