// The game's sound effects.
#pragma once
#include <cstdint>
#include <string>

// The flag word handed to the sound call unchanged.
enum class EffectMode : uint32_t { Sync = 0, Async = 1, Loop = 9, Stop = 0x40 };

// Plays ProgramDirectory + file ("sounds\slide.wav" and the like).
void PlayEffect(const std::string& file, EffectMode mode);
