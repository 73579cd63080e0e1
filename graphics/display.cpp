// The window, the two-page picture, the palette and the copies into the
// window.
#include "graphics/display.h"

#include <algorithm>
#include <cerrno>

#include "font_stored_form.h"
#include "graphics/font_table.h"
#include "graphics/memory_blocks.h"
#include "graphics/palette.h"
#include "icon_indices.inc"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/game_state.h"

// Holds two 640 x 480 pages stacked in one off-screen surface and moves rectangles between them
// and out to the window. InitDisplay has to run first: it allocates the shared blocks, derives
// GamePalette from the game's colours, opens the window and only then creates the surfaces. After
// that CopyPicture does every transfer here, and RepaintWindow uses it to show whichever page
// CurrentPage names. CloseDisplay gives the blocks, the window and the surfaces back.
Surface* PictureDC = nullptr;
Surface* TextDC = nullptr;
RGBValue GamePalette[PALETTE_SIZE];
int32_t CurrentPage = PAGE_SCREEN;
int32_t PageOffsetY = 0;
int32_t ScreenWidth = 0;
int32_t ScreenHeight = 0;
std::string DataDirectory;
std::string SaveDirectory;

namespace {

constexpr int32_t PICTURE_HEIGHT = 2 * PAGE_HEIGHT;
constexpr int32_t PALETTE_VERSION = 0x300;

// Low byte first, whatever the host's byte order: 0x300 is stored as 0x00, 0x03. The offset is not
// checked against the block's size.
void PutWord(uint8_t* block, int32_t offset, int32_t value)
{
    block[offset] = uint8_t(value);
    block[offset + 1] = uint8_t(value >> 8);
}

// The low word goes first, so 960 (0x3C0) becomes C0 03 00 00.
void PutDoubleWord(uint8_t* block, int32_t offset, int32_t value)
{
    PutWord(block, offset, value);
    PutWord(block, offset + 2, value >> 16);
}

void SetIcon()
{
    RGBValue pixels[32 * 32];
    // The mask keeps each index within the 16 entries of GamePalette, which must be filled before
    // this runs.
    for (int32_t i = 0; i < 32 * 32; i++)
        pixels[i] = GamePalette[ICON_INDICES[i] & 15];
    SetWindowIcon(pixels);
}

}  // namespace

// Entries are four bytes each behind a four-byte header, so index 15 fills bytes 64 to 67, the
// last of the 68-byte block. The index is not checked, and PaletteDescription must be allocated,
// which it no longer is once InitDisplay has built GamePalette.
void SetPaletteEntry(int32_t index, int32_t red, int32_t green, int32_t blue)
{
    uint8_t* entry = PaletteDescription + 4 + 4 * index;
    entry[0] = uint8_t(red);
    entry[1] = uint8_t(green);
    entry[2] = uint8_t(blue);
    entry[3] = 0;
}

void InitDisplay()
{
    std::string reason;
    if (!StartWindowSystem(reason))
        FatalError(reason, -ENODEV);
    GetScreenSize(ScreenWidth, ScreenHeight);

    AllocBlock(TextStripBits, TEXT_STRIP_BITS_SIZE);
    AllocBlock(KeyboardStateBlock, KEYBOARD_STATE_SIZE);
    AllocBlock(FontTable, FONT_TABLE_SIZE);
    AllocBlock(PaletteDescription, PALETTE_DESCRIPTION_SIZE);
    AllocBlock(EditBuffer, EDIT_BUFFER_SIZE);
    AllocBlock(ScratchBlock, SCRATCH_BLOCK_SIZE);
    AllocBlock(SettingsBuffer, SETTINGS_BUFFER_SIZE);
    // One test covers all seven blocks, since a failed allocation shows as a null pointer;
    // FatalError does not return, so the code below may use them freely.
    if (!TextStripBits || !KeyboardStateBlock || !FontTable || !PaletteDescription || !EditBuffer || !ScratchBlock ||
        !SettingsBuffer)
        FatalError("cannot allocate the program's memory blocks", -ENOMEM);

    DataDirectory = GameDataDirectory();
    SaveDirectory = GameSaveDirectory();

    ReadFontTable(FONT_STORED_FORM, FontTable);

    // AllocBlock leaves the bytes uncleared.
    for (int32_t i = 0; i < PALETTE_DESCRIPTION_SIZE; i++)
        PaletteDescription[i] = 0;
    PutWord(PaletteDescription, 0, PALETTE_VERSION);
    PutWord(PaletteDescription, 2, PALETTE_SIZE);
    for (int32_t i = 0; i < PALETTE_SIZE; i++) {
        const PaletteRgb& colour = GAME_COLOURS[i];
        SetPaletteEntry(i, colour.red, colour.green, colour.blue);
    }
    for (int32_t i = 0; i < PALETTE_SIZE; i++) {
        const uint8_t* entry = PaletteDescription + 4 + 4 * i;
        GamePalette[i] = RGB(entry[0], entry[1], entry[2]);
    }
    FreeBlock(PaletteDescription);

    // Centres the page on the screen: 1920 x 1080 gives (640, 300). The screen size must have been
    // read by now.
    if (!OpenGameWindow(program_name, (ScreenWidth - PAGE_WIDTH) / 2, (ScreenHeight - PAGE_HEIGHT) / 2, reason))
        FatalError(reason, -ENODEV);
    SetIcon();

    // The picture's description, as the display driver was once given it.
    for (int32_t i = 0; i < 40; i++)
        ScratchBlock[i] = 0;
    PutDoubleWord(ScratchBlock, 0, 40);
    PutDoubleWord(ScratchBlock, 4, PAGE_WIDTH);
    PutDoubleWord(ScratchBlock, 8, PICTURE_HEIGHT);
    PutWord(ScratchBlock, 12, 1);
    PutWord(ScratchBlock, 14, 4);
    // Two pixels share a byte, hence 640 * 960 / 2 = 307200 bytes.
    PutDoubleWord(ScratchBlock, 20, PAGE_WIDTH * PICTURE_HEIGHT / 2);
    PictureDC = CreateColourSurface(PAGE_WIDTH, PICTURE_HEIGHT, GamePalette, PALETTE_SIZE);
    TextDC = CreateMonochromeSurface(TEXT_STRIP_CELLS * 8, 16);
    if (!PictureDC->indices || !TextDC->bits)
        FatalError("cannot create the off-screen picture", -ENOMEM);

    CurrentPage = PAGE_SCREEN;
    PageOffsetY = 0;
    // Drawing starts out confined to page 1, the upper 480 rows.
    SelectClipRect(PictureDC, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
    RealizeGamePalette();

    // Take what the window system has queued after the window opened.
    Message message;
    while (PeekMessage(message)) {}
}

void CloseDisplay()
{
    FreeBlock(TextStripBits);
    FreeBlock(KeyboardStateBlock);
    FreeBlock(FontTable);
    FreeBlock(PaletteDescription);
    FreeBlock(EditBuffer);
    FreeBlock(ScratchBlock);
    FreeBlock(SettingsBuffer);
    CloseGameWindow();
    DeleteSurface(TextDC);
    TextDC = nullptr;
    DeleteSurface(PictureDC);
    PictureDC = nullptr;
}

// Coordinates are relative to a page and the same at both ends. Pairs other than page to window or
// page to other page copy nothing.
void CopyPicture(int32_t from, int32_t to, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The rectangle is cut to the page, so that no copy reads or writes the
    // other page.
    int32_t x2 = std::min(x + width, PAGE_WIDTH), y2 = std::min(y + height, PAGE_HEIGHT);
    // The right and bottom edges are taken before this clamp, so x = -10 with width 30 leaves x =
    // 0 and width 20, not 30.
    x = std::max(x, 0);
    y = std::max(y, 0);
    width = x2 - x;
    height = y2 - y;
    if (width <= 0 || height <= 0)
        return;
    // Page 2 lies 480 rows down, so its row 100 is read from picture row 580 but still lands on
    // window row 100.
    if (to == PLACE_WINDOW && (from == PAGE_SCREEN || from == PAGE_OVERLAY)) {
        CopyToWindow(PictureDC, x, y + (from == PAGE_OVERLAY ? PAGE_HEIGHT : 0), width, height, x, y);
        return;
    }
    // The current clip may exclude the destination page, so it is opened to both pages for the
    // copy and then restored from this saved struct.
    Surface saved = *PictureDC;
    SelectClipRect(PictureDC, 0, 0, PAGE_WIDTH, PICTURE_HEIGHT);
    if (from == PAGE_SCREEN && to == PAGE_OVERLAY)
        BitBlt(PictureDC, x, y + PAGE_HEIGHT, width, height, PictureDC, x, y, SRCCOPY);
    else if (from == PAGE_OVERLAY && to == PAGE_SCREEN)
        BitBlt(PictureDC, x, y, width, height, PictureDC, x, y + PAGE_HEIGHT, SRCCOPY);
    SelectClipRect(PictureDC, saved.clip_x1, saved.clip_y1, saved.clip_x2, saved.clip_y2);
}

void RealizeGamePalette()
{
    // The picture holds indices into its own copy of GamePalette, made with
    // it; no hardware palette is loaded, so there is nothing to realise.
}

void RepaintWindow()
{
    RealizeGamePalette();
    CopyPicture(CurrentPage, PLACE_WINDOW, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
}
