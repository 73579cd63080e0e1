// The game's 8 x 16 font: the stored form the program carries, the glyph
// rows that are fixed, and the design rules that keep every text legible.
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "font_stored_form.h"
#include "graphics/font_table.h"
#include "graphics/font_text.h"

namespace {

// Checks the font at two levels: first as text, then as the table of bytes read from that text.
// The plain tests cut the literal into lines and hold its syntax to one strict form. The fixture
// reads the same literal into a shared table once, before its first test, and its tests look glyph
// rows up there by code. A row is one byte with a bit for each pixel, so the design rules come
// down to asking whether certain rows, or the lowest bit, hold ink.
constexpr int ROWS = 16;

// The stored form cut into its lines, each without its line feed.
std::vector<std::string> StoredLines()
{
    std::vector<std::string> lines;
    std::string text = FONT_STORED_FORM;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // A tail without a line feed counts as a line of its own, so stray text after 256 ended lines
    // makes 257 and fails the size checks.
    if (start < text.size())
        lines.push_back(text.substr(start));  // text after the last line feed
    return lines;
}

class FontTest : public ::testing::Test {
protected:
    // The tests of this fixture share one reading and only look at the table. A wrong count fails
    // just the test that compares it.
    static void SetUpTestSuite() { count = ReadFontTable(FONT_STORED_FORM, table); }

    // The table runs row by row across all 256 codes, not glyph by glyph: row 2 of code 65 is byte
    // 2 * 256 + 65 = 577.
    static uint8_t Row(int code, int row) { return table[row * 256 + code]; }

    static bool InkInRows(int code, int first, int last)
    {
        for (int row = first; row <= last; row++)
            if (Row(code, row))
                return true;
        return false;
    }

    static bool InkInRightmostColumn(int code)
    {
        // Bit 0 is the rightmost of the eight pixels: 0x18 leaves that column empty, 0xFF fills
        // it.
        for (int row = 0; row < ROWS; row++)
            if (Row(code, row) & 1)
                return true;
        return false;
    }

    static std::string Name(int code)
    {
        // Only 33 to 126 are quoted, which keeps control bytes out of failure messages: 65 gives
        // "code 65 'A'", 32 just "code 32".
        return "code " + std::to_string(code) + (code > 32 && code < 127 ? std::string(" '") + char(code) + "'" : "");
    }

    static uint8_t table[4096];
    static int32_t count;
};

uint8_t FontTest::table[4096];
int32_t FontTest::count;

TEST(FontStoredForm, Is256LinesOf16NumbersEndedByALineFeedAndAZeroByte)
{
    // The literal's own terminator is the zero byte; none may come earlier.
    ASSERT_EQ(std::strlen(FONT_STORED_FORM), sizeof(FONT_STORED_FORM) - 1);
    ASSERT_EQ(FONT_STORED_FORM[sizeof(FONT_STORED_FORM) - 2], '\n');
    std::vector<std::string> lines = StoredLines();
    ASSERT_EQ(lines.size(), 256u);
    for (size_t k = 0; k < lines.size(); k++) {
        const std::string& line = lines[k];
        int numbers = 0;
        size_t p = 0;
        while (p < line.size()) {
            size_t digits = 0;
            int value = 0;
            while (p < line.size() && line[p] >= '0' && line[p] <= '9') {
                value = value * 10 + (line[p++] - '0');
                digits++;
            }
            // Zero digits here means a leading or doubled comma, or a foreign character such as a
            // space.
            ASSERT_TRUE(digits >= 1 && digits <= 3 && value <= 255) << "line " << k << ": " << line;
            numbers++;
            if (p < line.size()) {
                ASSERT_EQ(line[p], ',') << "line " << k << ": " << line;
                // The step past the comma is part of the assertion; a comma at the end leaves p
                // equal to the line's size and fails.
                ASSERT_LT(++p, line.size()) << "line " << k << " ends in a comma";
            }
        }
        EXPECT_EQ(numbers, 16) << "line " << k << ": " << line;
    }
}

TEST(FontStoredForm, Line36IsRow2OfCodes64To79)
{
    std::vector<std::string> lines = StoredLines();
    ASSERT_GT(lines.size(), 36u);
    // 36 = 2 * 16 + 4, hence row 2 and codes from 4 * 16 = 64. The second number, 24 or 0x18, is
    // row 2 of 'A' as the fixed glyphs have it.
    EXPECT_EQ(lines[36], "56,24,124,60,120,126,126,62,102,126,6,204,96,198,102,60");
}

TEST_F(FontTest, ReadingTheStoredFormGivesItsNumbersInOrder)
{
    // The i-th number of the text is byte i of the table: line k holds
    // row k / 16 of the codes 16 * (k % 16) onwards.
    EXPECT_EQ(count, 4096);
    std::vector<std::string> lines = StoredLines();
    ASSERT_EQ(lines.size(), 256u);
    for (int k = 0; k < 256; k++) {
        std::string expected;
        for (int j = 0; j < 16; j++) {
            if (j)
                expected += ',';
            expected += std::to_string(table[16 * k + j]);
        }
        // Comparing as text also rejects leading zeros, which the syntax test lets through.
        EXPECT_EQ(lines[k], expected) << "line " << k;
    }
}

TEST_F(FontTest, FixedGlyphsHaveTheirExactRows)
{
    struct Glyph {
        int code;
        uint8_t rows[ROWS];
    };
    const Glyph fixed[] = {
        {65, {0x00, 0x00, 0x18, 0x3C, 0x7E, 0x66, 0x66, 0x66, 0x7E, 0x7E, 0x66, 0x66, 0x66, 0x66, 0x00, 0x00}},
        {48, {0x00, 0x00, 0x3C, 0x7E, 0x66, 0x66, 0x66, 0x6E, 0x76, 0x66, 0x66, 0x66, 0x7E, 0x3C, 0x00, 0x00}},
        {103, {0x00, 0x00, 0x00, 0x00, 0x00, 0x3E, 0x7E, 0x66, 0x66, 0x66, 0x66, 0x7E, 0x3E, 0x06, 0x7E, 0x7C}},
        {124, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
        {1, {0x00, 0x00, 0x00, 0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x18, 0x18, 0x18, 0x18, 0x18, 0x00, 0x00, 0x00}},
        {16, {0x00, 0x7C, 0xBA, 0xC6, 0xC6, 0xC6, 0x82, 0x00, 0x82, 0xC6, 0xC6, 0xC6, 0xBA, 0x7C, 0x00, 0x00}},
        {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Glyph& glyph : fixed)
        for (int row = 0; row < ROWS; row++)
            EXPECT_EQ(Row(glyph.code, row), glyph.rows[row]) << Name(glyph.code) << " row " << row;
}

TEST_F(FontTest, LettersDigitsAndPunctuationLeaveTheRightmostColumnEmpty)
{
    // The empty column is the gap between neighbouring characters; only
    // '#' and '*' run into it.
    const std::pair<int, int> ranges[] = {{33, 47}, {48, 57}, {58, 64}, {65, 90}, {91, 96}, {97, 122}, {123, 126}};
    // The ranges join without a gap from 33 to 126. The equality works both ways: '#' and '*' fail
    // if they stop reaching the column.
    for (auto [first, last] : ranges)
        for (int code = first; code <= last; code++)
            EXPECT_EQ(InkInRightmostColumn(code), code == '#' || code == '*') << Name(code);
}

TEST_F(FontTest, CapitalsAndDigitsStandOnRows2To13)
{
    for (const char* set : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789"})
        for (const char* c = set; *c; c++) {
            EXPECT_FALSE(InkInRows(*c, 0, 1)) << Name(*c);
            EXPECT_FALSE(InkInRows(*c, 14, 15)) << Name(*c);
            // Empty margins alone would also pass for a glyph that is too short, so both end rows
            // must hold ink.
            EXPECT_TRUE(InkInRows(*c, 2, 2) && InkInRows(*c, 13, 13)) << Name(*c) << " is not full height";
        }
}

TEST_F(FontTest, LowerCaseHasAscendersAndDescendersExactlyWhereExpected)
{
    const std::string ascending = "bdfhijklt";  // with ink in rows 2-4 (i and j: their dots)
    const std::string descending = "gjpqy";     // with ink in rows 14-15
    for (int code = 'a'; code <= 'z'; code++) {
        EXPECT_FALSE(InkInRows(code, 0, 1)) << Name(code);
        // A 'b' without ink in rows 2-4 fails just as an 'a' with ink there does.
        EXPECT_EQ(InkInRows(code, 2, 4), ascending.find(char(code)) != std::string::npos) << Name(code);
        EXPECT_EQ(InkInRows(code, 14, 15), descending.find(char(code)) != std::string::npos) << Name(code);
        EXPECT_TRUE(InkInRows(code, 5, 5) && InkInRows(code, 13, 13)) << Name(code) << " does not span rows 5-13";
    }
}

TEST_F(FontTest, OnlyCodes0And32AreBlank)
{
    for (int code = 0; code < 256; code++)
        EXPECT_EQ(InkInRows(code, 0, ROWS - 1), code != 0 && code != 32) << Name(code);
}

}  // namespace
