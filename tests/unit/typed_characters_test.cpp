// Names typed on any keyboard layout: the character that the layout types
// for a key reaches the entry field as the font's code for it (code page
// 437); characters the font lacks, and '|', are refused, a no-break space is
// a blank; keys without text still edit.
#include <gtest/gtest.h>
#include <map>

#include "graphics/memory_blocks.h"
#include "platform/shared/key_state.h"
#include "platform/shared/key_table.h"
#include "shell/event_pump.h"
#include "tests/scenario.h"
#include "widgets/font_characters.h"
#include "widgets/message_box.h"

namespace {

constexpr int32_t VK_OEM_MINUS = 0xBD;  // US '-', German 'ß'
constexpr int32_t VK_OEM_4 = 0xDB;      // US '[', German 'ü'
constexpr int32_t VK_OEM_5 = 0xDC;      // US '\', the key that types '|' there; French '*' and 'µ'
constexpr int32_t VK_OEM_2 = 0xBF;      // US '/', French '!' and '§'

struct Typed {
    enum Way { KEY, KEY_WITH_SHIFT, TEXT_ALONE } way;
    int32_t virtual_key;
    const char* text;  // UTF-8, as the layout types it
};

struct FieldCase {
    const char* what;
    std::vector<Typed> typed;
    std::string field;  // the field's bytes after Enter
};

class TypedCharactersTest : public ScenarioTest {
protected:
    // Types into a fresh 20-wide name field and returns what it holds.
    std::string TypeIntoField(const std::vector<Typed>& typed)
    {
        StartScriptedPlatform();
        StartDisplayOnly();
        int32_t at = VirtualClock() + 100;
        for (const Typed& t : typed) {
            if (t.way == Typed::KEY_WITH_SHIFT)
                ScriptKeyDown(at, VK_SHIFT);
            if (t.way == Typed::TEXT_ALONE)
                ScriptText(at, t.text);
            else
                ScriptTypedKey(at, t.virtual_key, t.text);
            if (t.way == Typed::KEY_WITH_SHIFT)
                ScriptKeyUp(at + 20, VK_SHIFT);
            at += 100;
        }
        ScriptTypedKey(at, VK_RETURN, "");
        int32_t result = 0;
        std::string entry;
        ShowMessageBox("Please enter your name", 1, "OK", 20, result, entry);
        EXPECT_EQ(result, 1);
        CloseDisplay();
        return entry;
    }
};

TEST_F(TypedCharactersTest, FieldStoresTheFontsCodeOfWhatTheLayoutTyped)
{
    using T = Typed;
    // clang-format off
    const FieldCase cases[] = {
        // A German layout: z y ü Shift+2 ß.
        {"German z y ü \" ß",
         {{T::KEY, 'Z', "z"},
          {T::KEY, 'Y', "y"},
          {T::KEY, VK_OEM_4, "ü"},
          {T::KEY_WITH_SHIFT, '2', "\""},
          {T::KEY, VK_OEM_MINUS, "ß"}},
         "zy\x81\"\xE1"},
        {"é from an input method, with no key of its own", {{T::TEXT_ALONE, 0, "é"}}, "\x82"},
        {"AltGr+e on a French layout types €, which the font lacks", {{T::KEY, 'E', "€"}}, ""},
        {"typographic quotes and Cyrillic are refused",
         {{T::TEXT_ALONE, 0, "“ф”"}, {T::KEY, 'A', "ф"}, {T::KEY, 'B', "b"}},
         "b"},
        {"'|' is refused", {{T::KEY, 'A', "a"}, {T::KEY_WITH_SHIFT, VK_OEM_5, "|"}, {T::KEY, 'C', "c"}}, "ac"},
        {"Backspace and the cursor keys still edit",
         {{T::TEXT_ALONE, 0, "xyz"}, {T::KEY, VK_BACK, ""}, {T::KEY, VK_LEFT, ""}, {T::KEY, 'Q', "q"}},
         "xqy"},
        {"a key that types nothing (a dead key) inserts nothing",
         {{T::KEY, VK_OEM_MINUS, ""}, {T::KEY, 'E', "ê"}},
         "\x88"},
        {"Esc empties the field", {{T::KEY, 'A', "à"}, {T::KEY, VK_ESCAPE, ""}, {T::KEY, 'N', "ñ"}}, "\xA4"},
        {"box drawing, Greek, ₧ and ÿ: every character of the font's code page",
         {{T::TEXT_ALONE, 0, "╔═╗│░█αΣπΩ≤√₧ÿ⌂"}},
         "\xC9\xCD\xBB\xB3\xB0\xDB\xE0\xE4\xE3\xEA\xF3\xFB\x9E\x98\x7F"},
        {"a Greek layout's α and μ", {{T::KEY, 'A', "α"}, {T::KEY, 'M', "μ"}}, "\xE0\xE6"},
        {"a no-break space (AltGr+Space) is a blank",
         {{T::KEY, 'A', "a"}, {T::KEY, VK_SPACE, "\u00A0"}, {T::KEY, 'B', "b"}},
         "a b"},
        {"French Shift+! types §, which the font lacks (its codes below 32 are the game's own symbols)",
         {{T::KEY_WITH_SHIFT, VK_OEM_2, "§"}, {T::KEY_WITH_SHIFT, VK_OEM_5, "µ"}, {T::TEXT_ALONE, 0, "¶☺♪"}},
         "\xE6"},
    };
    // clang-format on
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TypeIntoField(c.typed), c.field);
    }
}

// Without text from the window system (as scripted keys come), the US
// tables give the characters; with it, the layout's character wins, and a
// key that typed nothing printable gives only the tables' control codes.
TEST(KeyCharacterTest, FromTheLayoutsTextOrTheTables)
{
    struct Case {
        const char* what;
        int32_t virtual_key;
        int32_t text;
        bool control;
        int32_t key_char;
    };
    // clang-format off
    const Case cases[] = {
        {"no text: the tables", VK_OEM_4, KEY_TEXT_FROM_TABLES, false, '['},
        {"the layout's ü", VK_OEM_4, 0x81, false, 0x81},
        {"AltGr+q's @ on a German layout", 'Q', '@', false, '@'},
        {"the layout typed nothing", VK_OEM_4, 0, false, 0},
        {"Enter types no text", VK_RETURN, 0, false, 13},
        {"Tab types no text", VK_TAB, 0, false, 9},
        {"Ctrl+a types no text", 'A', 0, true, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetInputDeviceState();
        FollowModifiers(false, c.control, false, false, false);
        Message down{WM_KEYDOWN, c.virtual_key, MapVirtualKey(c.virtual_key, 0) << 16};
        down.text = c.text;
        FollowMessage(down);
        uint8_t state[256];
        GetKeyboardState(state);
        uint8_t result[2] = {0, 0};
        int32_t count = ToAscii(c.virtual_key, 0, state, result, 0);
        EXPECT_EQ(count ? result[0] : 0, c.key_char);
    }
    ResetInputDeviceState();
}

TEST(FontCodeOfTypedTest, TheFontsOwnCodesSaveBarAndNoBreakSpace)
{
    struct Case {
        int32_t typed, font;
    };
    // clang-format off
    const Case cases[] = {
        {'a', 'a'}, {'~', '~'}, {9, 9}, {0x7F, 0x7F}, {0x81, 0x81}, {0x9E, 0x9E}, {0xC9, 0xC9}, {0xE0, 0xE0},
        {0xFE, 0xFE}, {'|', 0}, {0xFF, ' '},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(FontCodeOfTyped(c.typed), c.font) << std::hex << c.typed;
}

TEST(CodePage437CharacterTest, CodePointsOfTheFontsCodePage)
{
    struct Case {
        const char* utf8;
        std::vector<int32_t> codes;
    };
    // clang-format off
    const Case cases[] = {
        {"a~", {'a', '~'}}, {"üÇ", {0x81, 0x80}}, {"₧ƒ", {0x9E, 0x9F}}, {"░┼╬▀", {0xB0, 0xC5, 0xCE, 0xDF}},
        {"ßΓ■", {0xE1, 0xE2, 0xFE}}, {"\u00A0", {0xFF}}, {"€“”", {0, 0, 0}}, {"§¶☺", {0, 0, 0}}, {"ф😀", {0, 0}},
        {"\t\x7F", {0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<int32_t> got;
        for (uint32_t point : CodePointsOfUtf8(c.utf8))
            got.push_back(CodePage437CharacterOfCodePoint(point));
        EXPECT_EQ(got, c.codes) << c.utf8;
    }
    // Every code 0x20-0xFF has a character, and only one besides μ for µ.
    std::map<int32_t, int32_t> characters_of_code;
    for (uint32_t point = 0; point < 0x10000; point++)
        if (int32_t code = CodePage437CharacterOfCodePoint(point); code != 0 && point != 0x03BC)
            characters_of_code[code]++;
    EXPECT_EQ(characters_of_code.size(), size_t(0x100 - 0x20));
    for (const auto& [code, count] : characters_of_code)
        EXPECT_EQ(count, 1) << std::hex << code;
    // A malformed sequence ends the text.
    EXPECT_EQ(CodePointsOfUtf8("a\xC3(b").size(), 1u);
}

}  // namespace
