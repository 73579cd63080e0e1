// The game's sound effects.
#pragma once
#include <cstdint>
#include <string>

// The flag word handed to the sound call unchanged.
enum class EffectMode : uint32_t { Sync = 0, Async = 1, Loop = 9, Stop = 0x40 };

// The six effects, as the game names them.
constexpr const char* EFFECT_GLIMBO = "sounds\\glimbo.wav";      // start-up, Quit, a completed level handled
constexpr const char* EFFECT_CHANGE = "sounds\\change.wav";      // level box, directions, Stop
constexpr const char* EFFECT_NEW_GAME = "sounds\\new_game.wav";  // Start
constexpr const char* EFFECT_SLIDE = "sounds\\slide.wav";        // a tile slides; the scramble
constexpr const char* EFFECT_SCORE = "sounds\\score.wav";        // the best-times box
constexpr const char* EFFECT_END_GAME = "sounds\\end_game.wav";  // a level completed

// Plays DataDirectory + file (one of the names above).
void PlayEffect(const std::string& file, EffectMode mode);
