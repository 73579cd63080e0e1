// GLIMBO.CFG: the 1000-byte image of SettingsBuffer.
#pragma once
#include <cstdint>

constexpr int32_t SETTINGS_FILE_SIZE = 1000;
constexpr int32_t BEST_TIMES_COUNT = 10;
constexpr int32_t BEST_TIMES_OFFSET = 100;
constexpr int32_t BEST_TIME_RECORD_SIZE = 40;
extern const char* const SETTINGS_FILE_NAME;  // "GLIMBO.CFG"

// A best-time slot: the level byte, the seconds (little-endian, 0 in an
// empty slot) and the name as a length byte with up to 34 characters.
constexpr int32_t BEST_TIME_LEVEL = 0;
constexpr int32_t BEST_TIME_SECONDS = 1;
constexpr int32_t BEST_TIME_NAME = 5;
constexpr int32_t BEST_TIME_NAME_CAPACITY = 34;

constexpr int32_t BestTimeOffset(int32_t slot)
{
    return BEST_TIMES_OFFSET + BEST_TIME_RECORD_SIZE * slot;
}

void LoadSettings();
void SaveSettings();
int32_t GetInt32(const uint8_t* block, int32_t offset);
void PutInt32(uint8_t* block, int32_t offset, int32_t value);
