// The game's one modal dialog: lines of text, an optional entry field and a
// row of buttons, composed on page 2 over a copy of the game screen.
#include "widgets/message_box.h"

#include <algorithm>
#include <vector>

#include "graphics/display.h"
#include "graphics/font_text.h"
#include "graphics/memory_blocks.h"
#include "platform/messages.h"
#include "shell/event_pump.h"
#include "shell/game_state.h"
#include "shell/scan_codes.h"
#include "widgets/bevel_box.h"
#include "widgets/buttons.h"
#include "widgets/font_characters.h"

namespace {

constexpr int32_t BUTTON_WIDTH = 80;
constexpr int32_t BUTTON_HEIGHT = 30;
constexpr int32_t MAX_EDIT_LENGTH = 255;

// The box's layout: centred on the page at (320, 200), a line of text 18
// pixels high, characters 8 wide (so a text of n is 4n to each side).
constexpr int32_t BOX_CENTRE_X = 320;
constexpr int32_t BOX_CENTRE_Y = 200;
constexpr int32_t LINE_HEIGHT = 18;
constexpr int32_t HALF_CELL = 4;
constexpr int32_t CELL_WIDTH = 8;
constexpr int32_t CELL_HEIGHT = 16;
constexpr int32_t TEXT_TOP = 6;       // first line below the box's top
constexpr int32_t FIELD_ROOM = 30;    // height the entry field adds
constexpr int32_t FIELD_RAISE = 10;   // the box moves up by this for it
constexpr int32_t BUTTON_GAP = 10;    // between the text and the buttons
constexpr int32_t BUTTON_ROOM = 50;   // the gap, the buttons and the margin below
constexpr int32_t FRAME_MARGIN = 10;  // of the box beyond its widest row

std::vector<std::string> SplitAtBars(const std::string& text)
{
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == '|')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// The edited text lives in EditBuffer as a length byte and its characters.
std::string EditedText()
{
    return GetShortString(EditBuffer, 0);
}

void DrawEntryField(int32_t field_x, int32_t field_y, int32_t entry_length, int32_t caret)
{
    std::string text = EditedText();
    DrawFontText(field_x, field_y, TEXT_FIELD, entry_length, text);
    std::string under_caret = size_t(caret) < text.size() ? text.substr(size_t(caret), 1) : "";
    DrawFontText(field_x + CELL_WIDTH * caret, field_y, TEXT_CARET, 1, under_caret);
}

// Applies the key of this pass to the edited text and the caret.
void ApplyKey(int32_t entry_length, int32_t& caret)
{
    std::string text = EditedText();
    int32_t n = int32_t(text.size());
    switch (InputState.key_scan) {
    case SCAN_BACKSPACE:
        if (caret >= 1) {
            text.erase(size_t(caret - 1), 1);
            caret--;
        }
        break;
    case SCAN_ESC:
        text.clear();
        caret = 0;
        break;
    case SCAN_LEFT:
        if (caret >= 1)
            caret--;
        break;
    case SCAN_RIGHT:
        if (caret < n && caret < entry_length - 1)
            caret++;
        break;
    case SCAN_DELETE:
        if (caret < n)
            text.erase(size_t(caret), 1);
        break;
    default: {
        // Stored and drawn as the font's code for the typed character.
        int32_t code = InputState.key_char == VK_RETURN ? 0 : FontCodeOfTyped(InputState.key_char);
        if (code != 0 && n < entry_length && n < MAX_EDIT_LENGTH) {
            text.insert(size_t(caret), 1, char(code));
            if (caret < entry_length - 1)
                caret++;
        }
        break;
    }
    }
    PutShortString(EditBuffer, 0, text);
}

}  // namespace

void ShowMessageBox(const std::string& text, int32_t button_count, const std::string& buttons, int32_t entry_length,
                    int32_t& result, std::string& entry)
{
    if (entry_length == 0)
        entry = "";
    // The field must fit the text strip, and the edited text its block.
    entry_length = std::clamp<int32_t>(entry_length, 0, TEXT_STRIP_CELLS);
    CopyPicture(PAGE_SCREEN, PAGE_OVERLAY, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
    SelectPage(PAGE_OVERLAY);
    PutShortString(EditBuffer, 0, entry);  // at most 255 characters are kept

    std::vector<std::string> lines = SplitAtBars(text);
    int32_t line_count = int32_t(lines.size());
    int32_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, int32_t(line.size()));

    int32_t half_width = std::max({HALF_CELL * longest, BUTTON_WIDTH / 2 * button_count, HALF_CELL * entry_length});
    int32_t text_height = LINE_HEIGHT * line_count;
    int32_t top = BOX_CENTRE_Y - LINE_HEIGHT / 2 * line_count;
    int32_t field_x = 0, field_y = 0;
    if (entry_length >= 1) {
        top -= FIELD_RAISE;
        text_height += FIELD_ROOM;
        field_x = BOX_CENTRE_X - HALF_CELL * entry_length;
        field_y = top + text_height - LINE_HEIGHT;
    }
    int32_t row_y = top + text_height + BUTTON_GAP;
    int32_t row_x = BOX_CENTRE_X - BUTTON_WIDTH / 2 * button_count;

    DrawBevelBox(BOX_CENTRE_X - FRAME_MARGIN - half_width, top, BOX_CENTRE_X + FRAME_MARGIN + half_width,
                 top + text_height + BUTTON_ROOM, "", BEVEL_RAISED, CAPTION_AT_TOP, HOTKEY_NONE);
    for (int32_t i = 0; i < line_count; i++)
        DrawFontText(BOX_CENTRE_X - HALF_CELL * int32_t(lines[size_t(i)].size()), top + TEXT_TOP + LINE_HEIGHT * i,
                     TEXT_LINE, 0, lines[size_t(i)]);

    int32_t hotkey_rule = entry_length >= 1 ? 0 : 1;
    int32_t caret = 0;
    if (entry_length >= 1) {
        InputState.key_char = 0;
        InputState.key_scan = 0;
        caret = std::min(int32_t(EditedText().size()), entry_length - 1);
        DrawEntryField(field_x, field_y, entry_length, caret);
    }

    std::vector<std::string> captions = SplitAtBars(buttons);
    // Buttons beyond the list of captions are empty.
    if (captions.size() < size_t(std::max(button_count, 0)))
        captions.resize(size_t(button_count));
    auto hotkey_of = [&](int32_t i) { return captions[size_t(i)] == "OK" ? -1 : hotkey_rule; };
    for (int32_t i = 0; i < button_count; i++) {
        int32_t x = row_x + BUTTON_WIDTH * i;
        DrawBevelBox(x, row_y, x + BUTTON_WIDTH, row_y + BUTTON_HEIGHT, captions[size_t(i)], BEVEL_RAISED,
                     CAPTION_CENTRED, hotkey_of(i));
    }
    CopyPicture(PAGE_OVERLAY, PLACE_WINDOW, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
    if (entry_length >= 1)
        SetTextEntryOpen(true);
    WaitForRelease();

    int32_t chosen = 0;
    while (chosen == 0) {
        PumpEvents(0);
        for (int32_t i = 0; i < button_count; i++) {
            int32_t x = row_x + BUTTON_WIDTH * i;
            if (DrawButton(x, row_y, x + BUTTON_WIDTH, row_y + BUTTON_HEIGHT, captions[size_t(i)], hotkey_of(i)))
                chosen = i + 1;
        }
        if (entry_length >= 1 && InputState.key_scan != 0) {
            ApplyKey(entry_length, caret);
            DrawEntryField(field_x, field_y, entry_length, caret);
            CopyPicture(PAGE_OVERLAY, PLACE_WINDOW, field_x, field_y - 1, CELL_WIDTH * entry_length, CELL_HEIGHT + 1);
        }
    }

    entry = entry_length >= 1 ? EditedText() : "";
    if (entry_length >= 1)
        SetTextEntryOpen(false);
    WaitForRelease();
    SelectPage(PAGE_SCREEN);
    CopyPicture(PAGE_SCREEN, PLACE_WINDOW, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
    result = chosen;
}
