// Measures the sound call as the game uses it: how long PlayEffect takes to
// return in the Async, Loop and Stop modes, what a first play (the decoding)
// and a Sync play cost, how long the quit chime holds the shutdown, and the
// resident memory with the sound system open, and what an effect costs
// when the device has rested and must be opened again; and what the start's
// move into SOUNDS costs with thousands of files lying beside the program.
//
// The effect files are copied from generated/sounds (beside this program)
// into SOUNDS in a temporary program directory. Run it with a real audio
// device or with SDL_AUDIODRIVER=dummy.
//
// Usage: sound_bench [REPEATS [STRAY_FILES]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "graphics/display.h"
#include "platform/files.h"
#include "platform/sdl/sound_device.h"
#include "platform/sound.h"
#include "sound/effects.h"
#include "sound/sound_directory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
long StatusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

struct Figures {
    std::vector<double> ms;
    void Print(const char* what)
    {
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double m : ms)
            sum += m;
        std::printf("%-28s n=%-5zu mean %.4f ms  median %.4f ms  p99 %.4f ms  max %.4f ms\n", what, ms.size(),
                    sum / double(ms.size()), ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
    }
};

double TimedEffect(const std::string& file, EffectMode mode)
{
    Clock::time_point start = Clock::now();
    PlayEffect(file, mode);
    return MillisecondsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    fs::path generated = fs::path(ProgramFilePath()).parent_path() / "generated" / "sounds";
    fs::path directory = fs::temp_directory_path() / ("sound_bench." + std::to_string(getpid()));
    fs::create_directories(directory / "SOUNDS");
    for (const char* name : {"glimbo", "change", "new_game", "slide", "score", "end_game"}) {
        std::error_code error;
        fs::copy_file(generated / (std::string(name) + ".wav"), directory / "SOUNDS" / (std::string(name) + ".wav"),
                      error);
        if (error) {
            std::fprintf(stderr, "sound_bench: %s: %s\n", (generated / name).c_str(), error.message().c_str());
            return 1;
        }
    }
    DataDirectory = SaveDirectory = directory.string() + "/";
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    std::printf("audio driver requested: %s\n", driver ? driver : "(default)");
    std::printf("resident before opening: %ld kB\n", StatusKilobytes("VmRSS"));

    Clock::time_point start = Clock::now();
    bool open = OpenSoundSystem();
    std::printf("OpenSoundSystem: %s in %.2f ms\n", open ? "open" : "no audio device, silent",
                MillisecondsSince(start));

    std::printf("first play (decoding) of each file:\n");
    for (const char* file :
         {"sounds\\glimbo.wav", "sounds\\change.wav", "sounds\\slide.wav", "sounds\\score.wav", "sounds\\end_game.wav"})
        std::printf("  %-22s %.3f ms\n", file, TimedEffect(file, EffectMode::Async));
    std::printf("  %-22s %.1f ms (Sync: waits for its end)\n", "sounds\\new_game.wav",
                TimedEffect("sounds\\new_game.wav", EffectMode::Sync));

    Figures async_calls, loop_calls, stop_calls;
    for (int i = 0; i < repeats; i++) {
        async_calls.ms.push_back(TimedEffect("sounds\\slide.wav", EffectMode::Async));
        loop_calls.ms.push_back(TimedEffect("sounds\\score.wav", EffectMode::Loop));
        stop_calls.ms.push_back(TimedEffect("sounds\\score.wav", EffectMode::Stop));
    }
    async_calls.Print("PlayEffect Async slide.wav");
    loop_calls.Print("PlayEffect Loop score.wav");
    stop_calls.Print("PlayEffect Stop score.wav");
    std::printf("resident with sound open and all files decoded: %ld kB (peak %ld kB)\n", StatusKilobytes("VmRSS"),
                StatusKilobytes("VmHWM"));

    // The device rests once no effect has played for a while; the next
    // effect opens it again. From the call to its first sample handed over:
    if (open) {
        Figures reopen_calls, first_samples;
        for (int i = 0; i < 10; i++) {
            PlayEffect("sounds\\change.wav", EffectMode::Async);
            Clock::time_point quiet = Clock::now();
            while (SoundRestDueMs() > 0 && MillisecondsSince(quiet) < 5000)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            RestSoundDeviceIfDue();
            if (SoundRestDueMs() != -1) {
                std::printf("the device did not rest\n");
                break;
            }
            reopen_calls.ms.push_back(TimedEffect("sounds\\slide.wav", EffectMode::Async));
            Clock::time_point played = Clock::now();
            while (LastCallToFirstSampleUs() < 0 && MillisecondsSince(played) < 1000)
                std::this_thread::yield();
            first_samples.ms.push_back(double(LastCallToFirstSampleUs()) / 1000.0);
        }
        if (!reopen_calls.ms.empty()) {
            reopen_calls.Print("PlayEffect Async, rested");
            first_samples.Print("call to first sample, rested");
        }
    }

    PlayEffect("sounds\\glimbo.wav", EffectMode::Async);
    start = Clock::now();
    CloseSoundSystem(2000);
    std::printf("CloseSoundSystem(2000) after the quit chime: %.1f ms\n", MillisecondsSince(start));

    int strays = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    for (int i = 0; i < strays; i++)
        std::ofstream(directory / ("stray" + std::to_string(i) + ".WAV"), std::ios::binary) << "RIFF....WAVE";
    start = Clock::now();
    PrepareSoundDirectory();
    std::printf("PrepareSoundDirectory moving %d small files: %.0f ms\n", strays, MillisecondsSince(start));

    fs::remove_all(directory);
    return 0;
}
