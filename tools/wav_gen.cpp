// Writes the game's six effect sounds (resources/sounds/effect_sounds.cpp) as WAV files.
//
// Usage: wav_gen OUTPUT_DIRECTORY
#include <cstdio>
#include <string>

#include "resources/sounds/effect_sounds.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "wav_gen: usage: wav_gen OUTPUT_DIRECTORY\n");
        return 1;
    }
    for (const EffectSound& effect : EffectSounds()) {
        std::string path = std::string(argv[1]) + "/" + effect.name;
        FILE* file = std::fopen(path.c_str(), "wb");
        // A null file skips the write, and a short count, as on a full disk, leaves this false.
        bool written = file && std::fwrite(effect.bytes.data(), 1, effect.bytes.size(), file) == effect.bytes.size();
        // The close comes before the test of written, so a short write still closes the file, and
        // buffered bytes that fail only at the flush are noticed.
        if (!file || std::fclose(file) != 0 || !written) {
            std::fprintf(stderr, "wav_gen: %s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
