// The key translation: physical keys (USB HID usages) to virtual keys, to PC
// scan codes of set 1 and to characters under Shift, Ctrl, Caps Lock and
// Num Lock.
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "platform/messages.h"
#include "platform/shared/key_table.h"

namespace {

// Takes key presses through VirtualKeyOfUsage, MapVirtualKey and ToAscii in turn and compares the
// scan codes and characters that come out. One test follows a table of single presses with their
// modifiers; the other two sweep usages 4 to 231 with Num Lock off and on, first for codes that
// are not zero, then for the exact owners of chosen scan codes. The modifiers are separate bits,
// so a row can join them: CAPS | SHIFT is 5.
constexpr int32_t SHIFT = 1, CTRL = 2, CAPS = 4;
// Leaves out the scan code check for a row; its character is still compared.
constexpr int32_t ANY_SCAN = -1;

// One press and its answer. A letter of 0 means that the caller has no letter for the key, and a
// character of 0 that ToAscii must give none.
struct KeyCase {
    const char* name;
    int32_t usage, letter;
    bool num_lock;
    int32_t modifiers;
    int32_t scan, character;
};

// clang-format off
const KeyCase KEYS[] = {
    {"a", 4, 'a', false, 0, 0x1E, 'a'},
    {"b", 5, 'b', false, 0, 0x30, 98},
    {"Shift+b", 5, 'b', false, SHIFT, 0x30, 66},
    {"q", 20, 'q', false, 0, 0x10, 'q'},
    {"z", 29, 'z', false, 0, 0x2C, 'z'},
    {"Caps Lock, b", 5, 'b', false, CAPS, 0x30, 'B'},
    {"Caps Lock, Shift+b", 5, 'b', false, CAPS | SHIFT, 0x30, 'b'},
    {"Ctrl+a", 4, 'a', false, CTRL, 0x1E, 1},
    {"Ctrl+Shift+b", 5, 'b', false, CTRL | SHIFT, 0x30, 2},
    {"Ctrl+z", 29, 'z', false, CTRL, 0x2C, 26},
    {"a on the key where US keyboards have q", 20, 'a', false, 0, ANY_SCAN, 'a'},
    {"1", 30, 0, false, 0, 0x02, '1'},
    {"9", 38, 0, false, 0, 0x0A, '9'},
    {"0", 39, 0, false, 0, 0x0B, '0'},
    {"Enter", 40, 0, false, 0, 0x1C, 13},
    {"Esc", 41, 0, false, 0, 0x01, 27},
    {"Backspace", 42, 0, false, 0, 0x0E, 8},
    {"Tab", 43, 0, false, 0, 0x0F, 9},
    {"Space", 44, 0, false, 0, 0x39, ' '},
    {"keypad 4, Num Lock on", 92, 0, true, 0, 0x4B, '4'},
    {"keypad 4, Num Lock off", 92, 0, false, 0, 0x4B, 0},
    {"keypad 6, Num Lock on", 94, 0, true, 0, 0x4D, '6'},
    {"keypad 6, Num Lock off", 94, 0, false, 0, 0x4D, 0},
    {"keypad point, Num Lock on", 99, 0, true, 0, 0x53, '.'},
    {"keypad point, Num Lock off", 99, 0, false, 0, 0x53, 0},
    {"Delete", 76, 0, false, 0, 0x53, 0},
    {"Right", 79, 0, false, 0, 0x4D, 0},
    {"Left", 80, 0, false, 0, 0x4B, 0},
    {"F1", 58, 0, false, 0, 0x3B, 0},
    {"Caps Lock", 57, 0, false, 0, 0x3A, 0},
    {"Scroll Lock", 71, 0, false, 0, 0x46, 0},
    {"left Shift", 225, 0, false, SHIFT, 0x2A, 0},
    {"right Shift", 229, 0, false, SHIFT, 0x2A, 0},
    {"left Ctrl", 224, 0, false, CTRL, 0x1D, 0},
    {"right Ctrl", 228, 0, false, CTRL, 0x1D, 0},
};
// clang-format on

TEST(KeyTableTest, KeysGiveTheirScanCodesAndCharacters)
{
    for (const KeyCase& c : KEYS) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that no modifier carries over from the row before.
        uint8_t state[256] = {};
        if (c.modifiers & SHIFT)
            state[VK_SHIFT] = 0x80;
        if (c.modifiers & CTRL)
            state[VK_CONTROL] = 0x80;
        // Caps Lock counts by its toggle, the low bit; Shift and Ctrl count as held down by the
        // high bit, 0x80.
        if (c.modifiers & CAPS)
            state[VK_CAPITAL] = 0x01;
        int32_t virtual_key = VirtualKeyOfUsage(c.usage, c.letter, c.num_lock);
        int32_t scan = MapVirtualKey(virtual_key, 0);
        if (c.scan != ANY_SCAN) {
            EXPECT_EQ(scan, c.scan);
        }
        uint8_t result[2] = {0, 0};
        int32_t count = ToAscii(virtual_key, scan, state, result, 0);
        EXPECT_EQ(count, c.character ? 1 : 0);
        // The result byte counts only when ToAscii reports a character. Ctrl+a gives count 1 and
        // byte 1; F1 gives count 0, compared as 0.
        EXPECT_EQ(count ? result[0] : 0, c.character);
    }
}

TEST(KeyTableTest, EveryKeyHasAVirtualKeyAndAScanCode)
{
    for (bool num_lock : {false, true})
        for (int32_t usage = 4; usage <= 231; usage++) {
            int32_t virtual_key = VirtualKeyOfUsage(usage, 0, num_lock);
            EXPECT_NE(virtual_key, 0) << "usage " << usage;
            EXPECT_NE(MapVirtualKey(virtual_key, 0), 0) << "usage " << usage;
        }
}

// The scan codes the game acts on come from their own keys and no others, so
// that no key is taken for Esc or F1, or ignored like a Shift key.
TEST(KeyTableTest, ScanCodesTheGameComparesBelongToTheirKeysOnly)
{
    // Sets, because two keys may share a code: 0x4B belongs to Left (80) and keypad 4 (92).
    const std::map<int32_t, std::set<int32_t>> expected = {
        {0x01, {41}}, {0x0E, {42}}, {0x1D, {224, 228}}, {0x2A, {225, 229}}, {0x3A, {57}},
        {0x3B, {58}}, {0x46, {71}}, {0x4B, {80, 92}},   {0x4D, {79, 94}},   {0x53, {76, 99}},
    };
    for (bool num_lock : {false, true}) {
        std::map<int32_t, std::set<int32_t>> found;
        for (int32_t usage = 4; usage <= 231; usage++) {
            int32_t scan = MapVirtualKey(VirtualKeyOfUsage(usage, 0, num_lock), 0);
            // Codes outside the table are passed over. A stray key on a listed code makes its set
            // too large, and a code that no key gives is missing from found, so both fail the
            // comparison.
            if (expected.count(scan))
                found[scan].insert(usage);
        }
        EXPECT_EQ(found, expected) << "Num Lock " << (num_lock ? "on" : "off");
    }
}

}  // namespace
