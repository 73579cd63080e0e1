#pragma once
#include <cstdint>
#include <string>

constexpr int32_t BEST_TIME_LINE_LENGTH = 36;

// The best-times list in a message box, with the score melody.
void ShowBestTimes();
// The list line of one slot of SettingsBuffer: name, seconds and level at
// fixed columns, or 36 blanks for an empty slot.
std::string BestTimeLine(int32_t slot);
