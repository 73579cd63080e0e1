// The best-times screen: the ten slots of SettingsBuffer as a fixed-width
// table in a message box, while the score melody loops.
#include "records/best_times.h"

#include <algorithm>
#include <cstring>

#include "graphics/font_text.h"
#include "graphics/memory_blocks.h"
#include "records/settings_file.h"
#include "shell/game_state.h"
#include "sound/effects.h"
#include "widgets/directions.h"
#include "widgets/message_box.h"

namespace {

// Columns of a list line, 0-based.
constexpr size_t NAME_COLUMN = 0;
constexpr size_t NAME_WIDTH = 20;
constexpr size_t SECONDS_COLUMN = 21;
constexpr size_t SECONDS_WIDTH = 4;
constexpr size_t LEVEL_TEXT_COLUMN = 27;
constexpr size_t LEVEL_DIGIT_COLUMN = 35;
constexpr uint8_t FONT_VERTICAL_LINE = 0xB3;

// The slot's name, read no further than its own 34-byte field whatever its
// length byte says (a file from elsewhere may say up to 255).
std::string SlotName(int32_t offset)
{
    uint8_t field[1 + BEST_TIME_NAME_CAPACITY];
    std::memcpy(field, SettingsBuffer + offset, sizeof field);
    field[0] = std::min<uint8_t>(field[0], BEST_TIME_NAME_CAPACITY);
    return GetShortString(field, 0);
}

}  // namespace

std::string BestTimeLine(int32_t slot)
{
    std::string line(size_t(BEST_TIME_LINE_LENGTH), ' ');
    int32_t offset = BestTimeOffset(slot);
    int32_t seconds = GetInt32(SettingsBuffer, offset + BEST_TIME_SECONDS);
    if (seconds < 1)
        return line;
    std::string name = SlotName(offset + BEST_TIME_NAME).substr(0, NAME_WIDTH);
    // A '|' (in a file written elsewhere) would split the row: the font's
    // vertical line, the same glyph, stands in for it.
    std::replace(name.begin(), name.end(), '|', char(FONT_VERTICAL_LINE));
    line.replace(NAME_COLUMN, name.size(), name);
    // Right-justified in four columns; longer times keep their last four digits.
    std::string digits = std::to_string(seconds);
    if (digits.size() > SECONDS_WIDTH)
        digits.erase(0, digits.size() - SECONDS_WIDTH);
    line.replace(SECONDS_COLUMN + SECONDS_WIDTH - digits.size(), digits.size(), digits);
    line.replace(LEVEL_TEXT_COLUMN, 8, "- Level ");
    // One column for the level: a level byte outside 1 to 7 (from a file
    // written elsewhere) shows its last digit.
    line[LEVEL_DIGIT_COLUMN] = char('0' + SettingsBuffer[offset + BEST_TIME_LEVEL] % 10);
    return line;
}

void ShowBestTimes()
{
    // The 38 blanks are the widest line and set the width of the box.
    std::string text = "Best Times|" + std::string(38, ' ') + "|";
    if (GameState.game_running)
        text = GAME_PAUSED_BANNER + text;
    for (int32_t slot = 0; slot < BEST_TIMES_COUNT; slot++)
        text += BestTimeLine(slot) + "|";
    text += "|(Lower Numbers are Better)|";

    PlayEffect(EFFECT_SCORE, EffectMode::Loop);
    int32_t result = 0;
    std::string entry;
    ShowMessageBox(text, 1, "OK", 0, result, entry);
    PlayEffect(EFFECT_SCORE, EffectMode::Stop);
}
