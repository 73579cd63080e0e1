// The sound call on SDL's audio device (the dummy driver: a device whose
// thread runs as a real one's does): one voice and its modes, the device
// that rests when quiet and opens again for the next effect, the retry when
// no device could be opened, and effect files that play as silence. The
// rest, the retry and the hold of a long Sync effect are timed by the
// backend's sound clock, which the tests move on rather than wait for; what
// the device plays, and the end of a short Sync effect, take real time.
#include <SDL.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/front/effect_cache.h"
#include "platform/sdl/sound_device.h"
#include "platform/sound.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits in real time, up to `limit_ms`, until `done` holds; whether it does.
template <typename Condition> bool WaitUntil(Condition done, int32_t limit_ms)
{
    Clock::time_point start = Clock::now();
    while (!done() && MsSince(start) < limit_ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

void SleepMs(int32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Put16(std::string& out, uint32_t value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A PCM WAV file of `ms` milliseconds of a square wave.
std::string Wave(int32_t ms, uint32_t rate = 22050, uint16_t channels = 1, uint16_t bits = 16)
{
    uint32_t frames = rate * uint32_t(ms) / 1000;
    uint32_t frame_bytes = channels * bits / 8u;
    std::string data;
    for (uint32_t i = 0; i < frames * frame_bytes; i++)
        data += char((i / 64) % 2 ? 0x40 : 0xC0);
    std::string out = "RIFF";
    Put32(out, 36 + uint32_t(data.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * frame_bytes);
    Put16(out, uint16_t(frame_bytes));
    Put16(out, bits);
    out += "data";
    Put32(out, uint32_t(data.size()));
    return out + data;
}

class SdlSoundTest : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        char pattern[] = "/tmp/glimbo-sound-XXXXXX";
        dir = mkdtemp(pattern);
        ASSERT_TRUE(OpenSoundSystem());
    }

    void TearDown() override
    {
        CloseSoundSystem(0);
        std::filesystem::remove_all(dir);
    }

    std::string File(const std::string& name, const std::string& bytes)
    {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(SdlSoundTest, SyncWaitsForTheEndAndTheOtherModesReturnAtOnce)
{
    std::string short_one = File("short.wav", Wave(200));
    std::string eight_bit = File("eight.wav", Wave(200, 11025, 2, 8));  // converted on loading
    for (const std::string& path : {short_one, eight_bit}) {
        SCOPED_TRACE(path);
        Clock::time_point start = Clock::now();
        EXPECT_EQ(sndPlaySound(path.c_str(), SND_SYNC), 1);
        // It returns once the last sample is handed over, up to one
        // device buffer (23 ms) before that sample is heard.
        EXPECT_GE(MsSince(start), 170);
        EXPECT_LT(MsSince(start), 700);
        start = Clock::now();
        EXPECT_EQ(sndPlaySound(path.c_str(), SND_ASYNC), 1);
        EXPECT_EQ(sndPlaySound(path.c_str(), SND_ASYNC | SND_NOSTOP), 0);  // the voice is busy
        EXPECT_EQ(sndPlaySound(path.c_str(), SND_PURGE), 1);
        EXPECT_EQ(sndPlaySound(path.c_str(), SND_ASYNC | SND_NOSTOP), 1);  // purged: free again
        EXPECT_LT(MsSince(start), 50);
    }
}

// A Sync effect longer than the limit holds the caller for the limit only;
// the rest plays on in the background, as an Async effect would.
TEST_F(SdlSoundTest, LongSyncEffectHoldsAtMostTheLimitAndPlaysOn)
{
    std::string long_one = File("long.wav", Wave(SND_SYNC_LIMIT_MS + 3000));
    // From beside the held call, once the effect is heard: the clock moved
    // to 100 ms short of the limit, a moment for the call to return too
    // soon, then past the limit.
    std::thread mover([] {
        WaitUntil([] { return LastCallToFirstSampleUs() >= 0; }, 5000);
        AdvanceSoundClock(SND_SYNC_LIMIT_MS - 100);
        SleepMs(30);
        AdvanceSoundClock(100);
    });
    uint32_t start = SoundClockMs();
    EXPECT_EQ(sndPlaySound(long_one.c_str(), SND_SYNC), 1);
    uint32_t held = SoundClockMs() - start;
    mover.join();
    EXPECT_GE(held, SND_SYNC_LIMIT_MS - 50);
    EXPECT_LT(held, SND_SYNC_LIMIT_MS + 500);
    EXPECT_EQ(sndPlaySound(long_one.c_str(), SND_ASYNC | SND_NOSTOP), 0);  // still playing
    EXPECT_GT(SoundRestDueMs(), 4000);                                     // its last 3 s, then the 2 s of quiet
    EXPECT_EQ(sndPlaySound(long_one.c_str(), SND_PURGE), 1);
    EXPECT_EQ(sndPlaySound(long_one.c_str(), SND_ASYNC | SND_NOSTOP), 1);  // purged: free again
}

TEST_F(SdlSoundTest, DeviceRestsWhenQuietAndOpensForTheNextEffect)
{
    std::string click = File("click.wav", Wave(50));
    std::string melody = File("melody.wav", Wave(300));
    ASSERT_EQ(sndPlaySound(click.c_str(), SND_ASYNC), 1);
    int32_t due = SoundRestDueMs();
    EXPECT_GT(due, 1900);
    EXPECT_LE(due, 2050);

    // A loop keeps the device awake however long it plays; a purge of
    // another file leaves it; its own purge lets the device rest again.
    ASSERT_EQ(sndPlaySound(melody.c_str(), SND_ASYNC | SND_LOOP), 1);
    EXPECT_EQ(SoundRestDueMs(), -1);
    sndPlaySound(click.c_str(), SND_PURGE);
    EXPECT_EQ(SoundRestDueMs(), -1);
    sndPlaySound(melody.c_str(), SND_PURGE);
    EXPECT_GT(SoundRestDueMs(), 1900);

    RestSoundDeviceIfDue();
    EXPECT_TRUE(SoundDeviceOpen());  // not yet
    AdvanceSoundClock(uint32_t(SoundRestDueMs() + 20));
    RestSoundDeviceIfDue();
    EXPECT_FALSE(SoundDeviceOpen());
    EXPECT_EQ(SoundRestDueMs(), -1);

    ASSERT_EQ(sndPlaySound(click.c_str(), SND_ASYNC), 1);
    EXPECT_TRUE(SoundDeviceOpen());
    WaitUntil([] { return LastCallToFirstSampleUs() >= 0; }, 500);
    EXPECT_GE(LastCallToFirstSampleUs(), 0);
    EXPECT_LT(LastCallToFirstSampleUs(), 30000);
}

// A device at its rest is closed a moment later by the audio helper: an
// effect in that moment takes it again without opening one, an effect after
// it opens a new one.
TEST_F(SdlSoundTest, AnEffectJustAfterTheRestTakesTheDeviceAgain)
{
    std::string click = File("click.wav", Wave(50));
    for (bool soon : {true, false}) {
        SCOPED_TRACE(soon ? "at once after the rest" : "400 ms after the rest");
        ASSERT_EQ(sndPlaySound(click.c_str(), SND_ASYNC), 1);
        AdvanceSoundClock(uint32_t(SoundRestDueMs() + 20));
        RestSoundDeviceIfDue();
        EXPECT_FALSE(SoundDeviceOpen());
        if (!soon)
            AdvanceSoundClock(400);
        int32_t attempts = SoundOpenAttempts();
        ASSERT_EQ(sndPlaySound(click.c_str(), SND_ASYNC), 1);
        EXPECT_TRUE(SoundDeviceOpen());
        EXPECT_EQ(SoundOpenAttempts(), attempts + (soon ? 0 : 1));
        WaitUntil([] { return LastCallToFirstSampleUs() >= 0; }, 500);
        EXPECT_GE(LastCallToFirstSampleUs(), 0) << "the effect was not played";
    }
}

TEST_F(SdlSoundTest, NoDeviceIsTriedAgainAtMostEveryFewSeconds)
{
    std::string click = File("click.wav", Wave(50));
    CloseSoundSystem(0);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(OpenSoundSystem());
    int32_t attempts = SoundOpenAttempts();
    // A device that appears now is not looked for at once...
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (int32_t i = 0; i < 20; i++)
        EXPECT_EQ(sndPlaySound(click.c_str(), SND_ASYNC), 0);
    EXPECT_EQ(SoundOpenAttempts(), attempts);
    EXPECT_FALSE(SoundDeviceOpen());
    // ...but a few seconds later the next effect finds it.
    AdvanceSoundClock(3100);
    EXPECT_EQ(sndPlaySound(click.c_str(), SND_ASYNC), 1);
    EXPECT_EQ(SoundOpenAttempts(), attempts + 1);
    EXPECT_TRUE(SoundDeviceOpen());
}

TEST_F(SdlSoundTest, OddFilesPlayAsSilenceAndAreNotReadOnEveryPlay)
{
    std::string bad = File("bad.wav", "RIFF....WAVEjunk that is no sound at all");
    int32_t decoded = SoundDecodeAttempts();
    for (int32_t i = 0; i < 5; i++)
        EXPECT_EQ(sndPlaySound(bad.c_str(), SND_ASYNC), 0);
    EXPECT_EQ(SoundDecodeAttempts(), decoded + 1);
    // Once it changes it is tried again, and plays if it now can.
    File("bad.wav", Wave(40));
    EXPECT_EQ(sndPlaySound(bad.c_str(), SND_ASYNC), 1);
    EXPECT_EQ(SoundDecodeAttempts(), decoded + 2);
    EXPECT_EQ(sndPlaySound(bad.c_str(), SND_ASYNC), 1);
    EXPECT_EQ(SoundDecodeAttempts(), decoded + 2);

    // A file above 16 MB is not even read.
    std::string huge = File("huge.wav", Wave(40));
    std::filesystem::resize_file(huge, 17u * 1024 * 1024);
    EXPECT_EQ(sndPlaySound(huge.c_str(), SND_ASYNC), 0);
    EXPECT_EQ(SoundDecodeAttempts(), decoded + 2);
    // Neither is a pipe, which could block the game for ever.
    std::string pipe = dir + "/pipe.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(sndPlaySound(pipe.c_str(), SND_ASYNC), 0);
    EXPECT_EQ(sndPlaySound((dir + "/missing.wav").c_str(), SND_ASYNC), 0);
    EXPECT_EQ(SoundDecodeAttempts(), decoded + 2);
}

// Opening the device posts no event: an event from the helper's thread
// would wake the main thread through a window that may be gone.
TEST_F(SdlSoundTest, OpeningTheDevicePostsNoEvent)
{
    std::string click = File("click.wav", Wave(50));
    ASSERT_EQ(sndPlaySound(click.c_str(), SND_SYNC), 1);
    ASSERT_TRUE(SoundDeviceOpen());
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

}  // namespace
