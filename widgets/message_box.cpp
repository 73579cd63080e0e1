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

// Where the parts of one box go, and what its buttons say.
struct BoxLayout {
    std::vector<std::string> lines;
    std::vector<std::string> captions;
    int32_t button_count = 0;
    int32_t entry_length = 0;  // 0: no entry field
    int32_t half_width = 0;
    int32_t top = 0, text_height = 0;
    int32_t field_x = 0, field_y = 0;
    int32_t row_x = 0, row_y = 0;
    int32_t hotkey_rule = 1;  // the buttons' hot keys, but where a field takes the letters

    bool HasField() const { return entry_length >= 1; }
    int32_t ButtonX(int32_t i) const { return row_x + BUTTON_WIDTH * i; }
    int32_t HotkeyOf(int32_t i) const { return captions[size_t(i)] == "OK" ? -1 : hotkey_rule; }
};

BoxLayout LayOutBox(const std::string& text, int32_t button_count, const std::string& buttons, int32_t entry_length)
{
    BoxLayout box;
    box.lines = SplitAtBars(text);
    box.button_count = button_count;
    box.entry_length = entry_length;
    int32_t line_count = int32_t(box.lines.size());
    int32_t longest = 0;
    for (const std::string& line : box.lines)
        longest = std::max(longest, int32_t(line.size()));

    box.half_width = std::max({HALF_CELL * longest, BUTTON_WIDTH / 2 * button_count, HALF_CELL * entry_length});
    box.text_height = LINE_HEIGHT * line_count;
    box.top = BOX_CENTRE_Y - LINE_HEIGHT / 2 * line_count;
    if (box.HasField()) {
        box.top -= FIELD_RAISE;
        box.text_height += FIELD_ROOM;
        box.field_x = BOX_CENTRE_X - HALF_CELL * entry_length;
        box.field_y = box.top + box.text_height - LINE_HEIGHT;
        box.hotkey_rule = 0;
    }
    box.row_y = box.top + box.text_height + BUTTON_GAP;
    box.row_x = BOX_CENTRE_X - BUTTON_WIDTH / 2 * button_count;

    box.captions = SplitAtBars(buttons);
    // Buttons beyond the list of captions are empty.
    if (box.captions.size() < size_t(std::max(button_count, 0)))
        box.captions.resize(size_t(button_count));
    return box;
}

void DrawFrameAndText(const BoxLayout& box)
{
    DrawBevelBox(BOX_CENTRE_X - FRAME_MARGIN - box.half_width, box.top, BOX_CENTRE_X + FRAME_MARGIN + box.half_width,
                 box.top + box.text_height + BUTTON_ROOM, "", BEVEL_RAISED, CAPTION_AT_TOP, HOTKEY_NONE);
    for (size_t i = 0; i < box.lines.size(); i++)
        DrawFontText(BOX_CENTRE_X - HALF_CELL * int32_t(box.lines[i].size()),
                     box.top + TEXT_TOP + LINE_HEIGHT * int32_t(i), TEXT_LINE, 0, box.lines[i]);
}

// The field starts empty of keys, with the caret after the text; returns
// the caret.
int32_t DrawFreshField(const BoxLayout& box)
{
    InputState.key_char = 0;
    InputState.key_scan = 0;
    int32_t caret = std::min(int32_t(EditedText().size()), box.entry_length - 1);
    DrawEntryField(box.field_x, box.field_y, box.entry_length, caret);
    return caret;
}

void DrawButtonRow(const BoxLayout& box)
{
    for (int32_t i = 0; i < box.button_count; i++)
        DrawBevelBox(box.ButtonX(i), box.row_y, box.ButtonX(i) + BUTTON_WIDTH, box.row_y + BUTTON_HEIGHT,
                     box.captions[size_t(i)], BEVEL_RAISED, CAPTION_CENTRED, box.HotkeyOf(i));
}

// Pumps events until a button is chosen, editing the field meanwhile; the
// number of the button, from 1.
int32_t AwaitChoice(const BoxLayout& box, int32_t caret)
{
    int32_t chosen = 0;
    while (chosen == 0) {
        PumpEvents(0);
        for (int32_t i = 0; i < box.button_count; i++) {
            if (DrawButton(box.ButtonX(i), box.row_y, box.ButtonX(i) + BUTTON_WIDTH, box.row_y + BUTTON_HEIGHT,
                           box.captions[size_t(i)], box.HotkeyOf(i)))
                chosen = i + 1;
        }
        if (box.HasField() && InputState.key_scan != 0) {
            ApplyKey(box.entry_length, caret);
            DrawEntryField(box.field_x, box.field_y, box.entry_length, caret);
            CopyPicture(PAGE_OVERLAY, PLACE_WINDOW, box.field_x, box.field_y - 1, CELL_WIDTH * box.entry_length,
                        CELL_HEIGHT + 1);
        }
    }
    return chosen;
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

    const BoxLayout box = LayOutBox(text, button_count, buttons, entry_length);
    DrawFrameAndText(box);
    int32_t caret = box.HasField() ? DrawFreshField(box) : 0;
    DrawButtonRow(box);
    CopyPicture(PAGE_OVERLAY, PLACE_WINDOW, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
    if (box.HasField())
        SetTextEntryOpen(true);
    WaitForRelease();

    int32_t chosen = AwaitChoice(box, caret);

    entry = box.HasField() ? EditedText() : "";
    if (box.HasField())
        SetTextEntryOpen(false);
    WaitForRelease();
    SelectPage(PAGE_SCREEN);
    CopyPicture(PAGE_SCREEN, PLACE_WINDOW, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
    result = chosen;
}
