// The fatal error's box in the window's image: however long the message,
// the box stays inside the window, with the error code and the way to close
// it on the screen. Texts are looked for glyph by glyph in the game's font.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "font_stored_form.h"
#include "platform/sdl/error_box.h"
#include "platform/shared/window_image.h"
#include "platform/window.h"

namespace {

constexpr RGBValue INK = 0x000000;
constexpr RGBValue FACE = 0xDCDCDC;

// Row r of character c is value 256 r + c of the font's stored form.
std::vector<int> FontValues()
{
    std::string numbers(FONT_STORED_FORM);
    for (char& c : numbers)
        if (c < '0' || c > '9')
            c = ' ';
    std::istringstream in(numbers);
    std::vector<int> values;
    for (int value = 0; in >> value;)
        values.push_back(value);
    return values;
}

bool TextIsAt(const std::vector<int>& font, const std::string& text, int32_t x, int32_t y)
{
    const RGBValue* window = WindowPixels();
    for (size_t i = 0; i < text.size(); i++)
        for (int32_t row = 0; row < 16; row++) {
            int bits = font[size_t(row) * 256 + uint8_t(text[i])];
            for (int32_t column = 0; column < 8; column++) {
                RGBValue pixel = window[size_t(y + row) * WINDOW_WIDTH + size_t(x) + i * 8 + size_t(column)];
                if ((pixel == INK) != bool(bits & (0x80 >> column)))
                    return false;
            }
        }
    return true;
}

// Where the text stands in ink in the window, or (-1, -1).
std::pair<int32_t, int32_t> FindText(const std::string& text)
{
    static const std::vector<int> font = FontValues();
    for (int32_t y = 0; y + 16 <= WINDOW_HEIGHT; y++)
        for (int32_t x = 0; x + int32_t(text.size()) * 8 <= WINDOW_WIDTH; x++)
            if (TextIsAt(font, text, x, y))
                return {x, y};
    return {-1, -1};
}

std::string Repeated(const std::string& part, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; i++)
        text += part;
    return text;
}

TEST(ErrorBoxTest, CodeAndWayOutStayInTheWindow)
{
    struct Case {
        const char* what;
        std::string message;
        bool shortened;
    };
    const Case cases[] = {
        {"a short message", "cannot create the folder /home/player/SOUNDS (error -17)", false},
        {"a path of 1,700 characters",
         "cannot create the folder " + Repeated("/deep", 340) + "/glimbo/SOUNDS (error -17)", true},
        {"a path as long as the system allows, with spaces in its names",
         "cannot open " + Repeated("/My Games", 455) + "/GLIMBO.CFG (error -36)", true},
        {"one word of 3,000 characters", "cannot read " + Repeated("x", 3000) + " (error -5)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetWindowImage();
        ASSERT_TRUE(DrawErrorBox("Glimbo - Error", c.message));
        std::string code = c.message.substr(c.message.rfind(" (error"));
        std::string first_word = c.message.substr(0, c.message.find(' '));
        auto [hint_x, hint_y] = FindText("Press Enter or Esc to close.");
        ASSERT_GE(hint_y, 0) << "the way to close the box is not on the screen";
        EXPECT_GE(FindText(code.substr(1)).second, 0) << "the error code is not on the screen";
        EXPECT_GE(FindText(first_word).second, 0) << "what failed is not on the screen";
        EXPECT_EQ(FindText("...").second >= 0, c.shortened);
        // The box closes below the hint: face, then its outline, inside the window.
        int32_t y = hint_y + 16;
        while (y < WINDOW_HEIGHT && WindowPixels()[size_t(y) * WINDOW_WIDTH + size_t(hint_x)] == FACE)
            y++;
        EXPECT_LT(y, WINDOW_HEIGHT) << "the box runs out of the window";
        if (y < WINDOW_HEIGHT) {
            EXPECT_EQ(WindowPixels()[size_t(y) * WINDOW_WIDTH + size_t(hint_x)], INK);
        }
    }
}

TEST(ErrorBoxTest, ShortenedMessageKeepsItsStartAndEnd)
{
    std::string path = "/home/player" + Repeated("/a folder with a long name", 80) + "/glimbo/GLIMBO.CFG";
    std::string message = "cannot open " + path + " (error -13)";
    std::vector<std::string> lines = ErrorBoxLines(message);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 72u);
        joined += line + " ";
    }
    EXPECT_EQ(joined.rfind("cannot open /home/player/a folder", 0), 0u) << joined;
    EXPECT_NE(joined.find("/glimbo/GLIMBO.CFG (error -13) "), std::string::npos) << joined;
    EXPECT_NE(joined.find("..."), std::string::npos) << joined;
    // As much of the message as fits is kept: the box is nearly full.
    EXPECT_GE(lines.size(), 22u);
}

// Every character of a UTF-8 message is drawn as the font's glyph of its
// code page 437 code; one the code page lacks, or a byte that starts no
// character, as one '?'.
TEST(ErrorBoxTest, LettersAreTheFontsGlyphsOfCodePage437)
{
    struct Case {
        const char* utf8;
        const char* codes;  // the font's codes, code page 437
    };
    const Case cases[] = {
        {"J\u00fcrgen_\u03a9mega", "J\x81rgen_\xEAmega"},
        {"f\u00fcr Spiele \u00c4 \u65e5\u672c", "f\x81r Spiele \x8E ??"},
        {"\u00e9t\u00e9 \u00df \u00a3 \u00bd \u00b1 \u221e", "\x82t\x82 \xE1 \x9C \xAB \xF1 \xEC"},
        {"\u2591\u2550\u2302 \u263a\u266a \u00a7", "\xB0\xCD\x7F \x01\x0D \x15"},
        {"euro \u20ac, emoji \U0001F600, bad \xFF\xC3 end", "euro ?, emoji ?, bad ?? end"},
        {"overlong \xC0\xAF slash", "overlong ?? slash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        ResetWindowImage();
        std::string message = std::string("cannot open /home/") + c.utf8 + "/GLIMBO.CFG (error -13)";
        ASSERT_TRUE(DrawErrorBox("Glimbo - Error", message));
        EXPECT_GE(FindText(std::string("/home/") + c.codes + "/GLIMBO.CFG").second, 0);
    }
    // A character counts once in a line's length.
    std::vector<std::string> lines = ErrorBoxLines(Repeated("\u03a9", 72));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], Repeated("\xEA", 72));
}

}  // namespace
