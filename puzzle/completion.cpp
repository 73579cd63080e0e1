// The end of a solved game: congratulations, a place in the best-times list
// with the player's name when the result earns one, and the list.
#include "puzzle/completion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "graphics/font_text.h"
#include "graphics/memory_blocks.h"
#include "puzzle/new_game.h"
#include "records/best_times.h"
#include "records/settings_file.h"
#include "shell/game_state.h"
#include "sound/effects.h"
#include "widgets/message_box.h"

namespace {

constexpr int32_t NO_POSITION = -1;
constexpr int32_t NAME_ENTRY_LENGTH = 20;
constexpr int32_t LAST_SLOT = BEST_TIMES_COUNT - 1;

// The first slot the result beats, or an empty one; a result equal to a
// stored one goes below it.
int32_t FindPosition(int32_t key)
{
    for (int32_t slot = 0; slot < BEST_TIMES_COUNT; slot++) {
        int32_t offset = BestTimeOffset(slot);
        int32_t seconds = GetInt32(SettingsBuffer, offset + BEST_TIME_SECONDS);
        if (seconds == 0 || key < ScoreKey(SettingsBuffer[offset + BEST_TIME_LEVEL], seconds))
            return slot;
    }
    return NO_POSITION;
}

}  // namespace

int32_t ScoreKey(int32_t level, int32_t seconds)
{
    // Taken in floating point so that odd slots of a foreign file (levels up
    // to 255, any seconds) cannot overflow; such keys saturate.
    double key = (7.0 - level) * 65536.0 + seconds;
    key = std::clamp(key, double(INT32_MIN), double(INT32_MAX));
    return int32_t(key);
}

void CompleteLevel()
{
    StopGame();
    PlayEffect(EFFECT_END_GAME, EffectMode::Async);
    int32_t level = GameState.board_size - 3;
    int32_t position = FindPosition(ScoreKey(level, GameState.elapsed_seconds));

    std::string message = "Congratulations!|You completed level " + std::to_string(level) + "|with a score of " +
        std::to_string(GameState.elapsed_seconds) + "|";
    int32_t result = 0;
    std::string entry;
    if (position == NO_POSITION) {
        ShowMessageBox(message, 1, "OK", 0, result, entry);
    } else {
        // Make room: the slots from here down move one place, the last drops out.
        if (position < LAST_SLOT)
            std::memmove(SettingsBuffer + BestTimeOffset(position + 1), SettingsBuffer + BestTimeOffset(position),
                         size_t(LAST_SLOT - position) * size_t(BEST_TIME_RECORD_SIZE));
        ShowMessageBox(message + "|Please enter your name|for the best times list!", 1, "OK", NAME_ENTRY_LENGTH, result,
                       entry);
        // The bytes after a shorter name keep what was there; the length byte hides them.
        int32_t offset = BestTimeOffset(position);
        SettingsBuffer[offset + BEST_TIME_LEVEL] = uint8_t(level);
        PutInt32(SettingsBuffer, offset + BEST_TIME_SECONDS, GameState.elapsed_seconds);
        PutShortString(SettingsBuffer, offset + BEST_TIME_NAME, entry.substr(0, NAME_ENTRY_LENGTH));
        SaveSettings();
    }
    PlayEffect(EFFECT_GLIMBO, EffectMode::Async);
    ShowBestTimes();
}
