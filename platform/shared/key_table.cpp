// Key tables: physical key -> virtual key -> scan code and character.
#include "platform/shared/key_table.h"

#include "platform/messages.h"
#include "platform/shared/key_state.h"

namespace {

// One row of the search in VirtualKeyOfUsage. A keypad_digit_key of 0 means that Num Lock changes
// nothing; {89, 0x23, 0x61} gives 0x61 with Num Lock on and 0x23 with it off.
struct UsageKey {
    int32_t usage;
    int32_t virtual_key;
    int32_t keypad_digit_key;  // with Num Lock on, for the keypad
};

// Keys by USB HID usage. Letters (4-29) and the digit row (30-39) are
// computed; everything else is listed.
// clang-format off
const UsageKey USAGE_KEYS[] = {
    {40, VK_RETURN, 0}, {41, VK_ESCAPE, 0}, {42, VK_BACK, 0}, {43, VK_TAB, 0},
    {44, VK_SPACE, 0}, {45, 0xBD, 0}, {46, 0xBB, 0}, {47, 0xDB, 0}, {48, 0xDD, 0},
    {49, 0xDC, 0}, {50, 0xDC, 0}, {51, 0xBA, 0}, {52, 0xDE, 0}, {53, 0xC0, 0},
    {54, 0xBC, 0}, {55, 0xBE, 0}, {56, 0xBF, 0}, {57, VK_CAPITAL, 0},
    {58, VK_F1, 0}, {59, 0x71, 0}, {60, 0x72, 0}, {61, 0x73, 0}, {62, 0x74, 0},
    {63, 0x75, 0}, {64, 0x76, 0}, {65, 0x77, 0}, {66, 0x78, 0}, {67, 0x79, 0},
    {68, 0x7A, 0}, {69, 0x7B, 0},
    {70, 0x2C, 0}, {71, VK_SCROLL, 0}, {72, 0x13, 0}, {73, 0x2D, 0}, {74, 0x24, 0},
    {75, 0x21, 0}, {76, VK_DELETE, 0}, {77, 0x23, 0}, {78, 0x22, 0},
    {79, VK_RIGHT, 0}, {80, VK_LEFT, 0}, {81, VK_DOWN, 0}, {82, VK_UP, 0},
    {83, VK_NUMLOCK, 0}, {84, 0x6F, 0}, {85, 0x6A, 0}, {86, 0x6D, 0}, {87, 0x6B, 0},
    {88, VK_RETURN, 0},
    // The keypad: cursor keys with Num Lock off, digits with it on.
    {89, 0x23, 0x61}, {90, VK_DOWN, 0x62}, {91, 0x22, 0x63}, {92, VK_LEFT, VK_NUMPAD4},
    {93, 0x0C, 0x65}, {94, VK_RIGHT, VK_NUMPAD6}, {95, 0x24, 0x67}, {96, VK_UP, 0x68},
    {97, 0x21, 0x69}, {98, 0x2D, VK_NUMPAD0}, {99, VK_DELETE, VK_DECIMAL},
    {100, 0xE2, 0}, {101, 0x5D, 0},
    {224, VK_CONTROL, 0}, {225, VK_SHIFT, 0}, {226, VK_MENU, 0}, {227, 0x5B, 0},
    {228, VK_CONTROL, 0}, {229, VK_SHIFT, 0}, {230, VK_MENU, 0}, {231, 0x5C, 0},
};
// clang-format on

struct KeyScan {
    // Two virtual keys may share a scan code where one physical key gives both: 0x24 and 0x67 are
    // the same keypad key with Num Lock off and on, and both map to 0x47.
    int32_t virtual_key;
    int32_t scan_code;
};

// Scan codes of the virtual keys that are not letters or digits.
// clang-format off
const KeyScan KEY_SCANS[] = {
    {VK_ESCAPE, 0x01}, {0xBD, 0x0C}, {0xBB, 0x0D}, {VK_BACK, 0x0E}, {VK_TAB, 0x0F},
    {0xDB, 0x1A}, {0xDD, 0x1B}, {VK_RETURN, 0x1C}, {VK_CONTROL, 0x1D}, {0xBA, 0x27},
    {0xDE, 0x28}, {0xC0, 0x29}, {VK_SHIFT, 0x2A}, {0xDC, 0x2B}, {0xBC, 0x33},
    {0xBE, 0x34}, {0xBF, 0x35}, {0x6A, 0x37}, {VK_MENU, 0x38}, {VK_SPACE, 0x39},
    {VK_CAPITAL, 0x3A}, {VK_F1, 0x3B}, {0x71, 0x3C}, {0x72, 0x3D}, {0x73, 0x3E},
    {0x74, 0x3F}, {0x75, 0x40}, {0x76, 0x41}, {0x77, 0x42}, {0x78, 0x43}, {0x79, 0x44},
    {VK_NUMLOCK, 0x45}, {0x13, 0x45}, {VK_SCROLL, 0x46}, {0x24, 0x47}, {0x67, 0x47},
    {VK_UP, 0x48}, {0x68, 0x48}, {0x21, 0x49}, {0x69, 0x49}, {0x6D, 0x4A},
    {VK_LEFT, 0x4B}, {VK_NUMPAD4, 0x4B}, {0x0C, 0x4C}, {0x65, 0x4C},
    {VK_RIGHT, 0x4D}, {VK_NUMPAD6, 0x4D}, {0x6B, 0x4E}, {0x23, 0x4F}, {0x61, 0x4F},
    {VK_DOWN, 0x50}, {0x62, 0x50}, {0x22, 0x51}, {0x63, 0x51}, {0x2D, 0x52},
    {VK_NUMPAD0, 0x52}, {VK_DELETE, 0x53}, {VK_DECIMAL, 0x53}, {0x2C, 0x54},
    {0xE2, 0x56}, {0x7A, 0x57}, {0x7B, 0x58}, {0x5B, 0x5B}, {0x5C, 0x5C},
    {0x5D, 0x5D}, {0x6F, 0x35}, {VK_OTHER, 0x7E},
};
// clang-format on

// Scan codes of the letters A to Z.
// clang-format off
const int32_t LETTER_SCANS[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};
// clang-format on

struct KeyCharacters {
    // Caps Lock has no effect on these keys, only Shift chooses between the two characters. Keys
    // such as Tab and Enter carry the same control code in both.
    int32_t virtual_key;
    uint8_t plain;
    uint8_t shifted;
};

// Characters of the US layout's punctuation keys and the keypad.
// clang-format off
const KeyCharacters KEY_CHARACTERS[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
    {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}, {0xE2, '\\', '|'},
    {VK_SPACE, ' ', ' '}, {VK_TAB, 9, 9}, {VK_RETURN, 13, 13}, {VK_BACK, 8, 8},
    {VK_ESCAPE, 27, 27}, {0x6A, '*', '*'}, {0x6B, '+', '+'}, {0x6D, '-', '-'},
    {0x6F, '/', '/'}, {VK_DECIMAL, '.', '.'},
};
// clang-format on

const char SHIFTED_DIGITS[] = ")!@#$%^&*(";

// The characters of code page 437's codes 0x80-0xFF, by Unicode code point.
// clang-format off
const uint32_t CODE_PAGE_437_80_FF[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

constexpr uint32_t HOUSE = 0x2302;           // code 0x7F
// The table holds code 0xE6 as the micro sign, U+00B5, so this look-alike letter needs a test of
// its own.
constexpr uint32_t GREEK_SMALL_MU = 0x03BC;  // what a Greek layout types for code 0xE6

// The US layout's character of a virtual key under Shift, Ctrl and Caps Lock.
int32_t TableCharacter(int32_t virtual_key, const uint8_t* state);

}  // namespace

int32_t VirtualKeyOfUsage(int32_t usage, int32_t letter, bool num_lock)
{
    // The layout's letter is tried before the key's position: usage 20 with the letter 'a' gives
    // 'A', while with no letter it falls through to the next test and gives 'Q'.
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a' + 'A';
    if (usage >= 4 && usage <= 29)
        return 'A' + usage - 4;
    // Usages run from 1 to 9 and then 0, so 30 gives '1' and 38 gives '9', but 39 would give ':'
    // by the same sum and is handled apart.
    if (usage >= 30 && usage <= 38)
        return '1' + usage - 30;
    if (usage == 39)
        return '0';
    for (const UsageKey& key : USAGE_KEYS)
        if (key.usage == usage)
            return num_lock && key.keypad_digit_key ? key.keypad_digit_key : key.virtual_key;
    return VK_OTHER;
}

int32_t MapVirtualKey(int32_t virtual_key, int32_t map_type)
{
    // Only map type 0, virtual key to scan code, is answered; for the others 0 stands for no
    // translation.
    if (map_type != 0)
        return 0;
    // Letter scan codes follow the rows of the keyboard and not the alphabet ('A' is 0x1E, 'B' is
    // 0x30), so they need a table.
    if (virtual_key >= 'A' && virtual_key <= 'Z')
        return LETTER_SCANS[virtual_key - 'A'];
    // The digit row is consecutive from '1' at 0x02 to '9' at 0x0A, with '0' after it at 0x0B.
    if (virtual_key >= '1' && virtual_key <= '9')
        return 0x02 + virtual_key - '1';
    if (virtual_key == '0')
        return 0x0B;
    for (const KeyScan& key : KEY_SCANS)
        if (key.virtual_key == virtual_key)
            return key.scan_code;
    return 0;
}

// The text comes from the last WM_KEYDOWN taken, whatever virtual_key is passed, so call this for
// that key before taking the next key down. The scan code and the flags are ignored.
int32_t ToAscii(int32_t virtual_key, int32_t, const uint8_t* state, uint8_t* result, int32_t)
{
    int32_t character = TableCharacter(virtual_key, state);
    int32_t text = LastKeyText();
    // Text above 0 replaces the table's character. Text 0 drops a printable one but keeps control
    // codes, so Enter still gives 13. A negative text leaves the table's answer standing.
    if (text > 0)
        character = text;
    else if (text == 0 && character >= 32)
        character = 0;  // the layout typed nothing printable with this key
    if (character == 0)
        return 0;
    // One byte is written, and only when 1 is returned; on 0 the caller's buffer is left as it
    // was.
    result[0] = uint8_t(character);
    return 1;
}

int32_t CodePage437CharacterOfCodePoint(uint32_t code_point)
{
    // 0x7F is left out of the range because as a code point it is a control character, while code
    // 0x7F of the set is the house.
    if (code_point >= 0x20 && code_point < 0x7F)
        return int32_t(code_point);
    if (code_point == HOUSE)
        return 0x7F;
    if (code_point == GREEK_SMALL_MU)
        return 0xE6;
    // The index is the code less 0x80: U+00E9 stands at index 2 and gives 0x82.
    for (int32_t i = 0; i < 128; i++)
        if (CODE_PAGE_437_80_FF[i] == code_point)
            return 0x80 + i;
    return 0;
}

std::vector<uint32_t> CodePointsOfUtf8(const char* text)
{
    std::vector<uint32_t> points;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        // The top bits of the first byte tell how many bytes follow: 110 one, 1110 two, 11110
        // three. A continuation byte in this place gives -1 and ends the text.
        int32_t extra = *p < 0x80 ? 0 : (*p >> 5) == 6 ? 1 : (*p >> 4) == 14 ? 2 : (*p >> 3) == 30 ? 3 : -1;
        if (extra < 0)
            break;
        // The shift leaves just the payload bits of the first byte: 0x1F, 0x0F or 0x07 for one,
        // two or three further bytes. For C3 A9 that is 3, and the loop below makes (3 << 6) |
        // 0x29 = 0xE9.
        uint32_t point = extra == 0 ? *p : uint32_t(*p & (0x3F >> extra));
        p++;
        for (int32_t i = 0; i < extra; i++, p++) {
            // The closing zero byte fails this test too, so a sequence cut short at the end of the
            // text is never read past. The points finished before it are still returned.
            if ((*p & 0xC0) != 0x80)
                return points;
            point = (point << 6) | (*p & 0x3F);
        }
        points.push_back(point);
    }
    return points;
}

void AppendTextKeyMessages(const std::vector<uint32_t>& points, size_t from, std::deque<Message>& messages)
{
    // Key messages carry the scan code in bits 16 to 23; VK_OTHER's 0x7E becomes 0x7E0000.
    int32_t scan = (MapVirtualKey(VK_OTHER, 0) & 0xFF) << 16;
    for (size_t i = from; i < points.size(); i++) {
        int32_t character = CodePage437CharacterOfCodePoint(points[i]);
        // A character that the code page lacks makes neither a key down nor a key up.
        if (character == 0)
            continue;
        Message down{WM_KEYDOWN, VK_OTHER, scan};
        // FollowMessage stores this as the last key text, from which ToAscii answers; VK_OTHER has
        // no row in KEY_CHARACTERS, so without it the key would give no character.
        down.text = character;
        messages.push_back(down);
        // The release follows each press at once, so VK_OTHER does not stay down in the key state
        // between characters.
        messages.push_back(Message{WM_KEYUP, VK_OTHER, scan});
    }
}

namespace {

// Returns 0 when the key gives no character. `state` is laid out as GetKeyboardState fills it,
// with 0x80 for down and 0x01 for toggled.
int32_t TableCharacter(int32_t virtual_key, const uint8_t* state)
{
    bool shift = state[VK_SHIFT] & 0x80;
    bool control = state[VK_CONTROL] & 0x80;
    bool caps = state[VK_CAPITAL] & 0x01;
    int32_t character = 0;
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
        // Ctrl wins over Shift and Caps Lock and gives 1 for A up to 26 for Z. Without it Shift
        // and Caps Lock cancel each other, so both together give a small letter.
        if (control)
            character = virtual_key - 'A' + 1;
        else
            character = (shift != caps) ? virtual_key : virtual_key - 'A' + 'a';
    } else if (virtual_key >= '0' && virtual_key <= '9') {
        // The string is indexed by the digit, so Shift+2 gives '@'. With Ctrl a digit keeps the 0
        // set above.
        if (!control)
            character = shift ? SHIFTED_DIGITS[virtual_key - '0'] : virtual_key;
    } else if (virtual_key >= VK_NUMPAD0 && virtual_key <= VK_NUMPAD0 + 9) {
        // Neither Shift nor Ctrl alters a keypad digit.
        character = '0' + virtual_key - VK_NUMPAD0;
    } else {
        for (const KeyCharacters& key : KEY_CHARACTERS)
            if (key.virtual_key == virtual_key) {
                character = shift ? key.shifted : key.plain;
                // With Ctrl only '[', '\\' and ']' have control codes, 27, 28 and 29 (0x5B - 0x40
                // = 0x1B); other printable characters give 0. Codes below 32, such as Tab's 9,
                // pass unchanged.
                if (control && character >= 32)
                    character = (character == '[' || character == '\\' || character == ']') ? character - 0x40 : 0;
                break;
            }
    }
    return character;
}

}  // namespace
