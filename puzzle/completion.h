#pragma once
#include <cstdint>
// Ranking key of a result: smaller is better; higher levels rank first.
int32_t ScoreKey(int32_t level, int32_t seconds);
// The end of a solved game: congratulation, name entry, list.
void CompleteLevel();
