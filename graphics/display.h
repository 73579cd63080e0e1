// The window, the two-page off-screen picture, the palette and the copies
// from the picture into the window.
#pragma once
#include <cstdint>
#include <string>

#include "platform/surface.h"

constexpr int32_t PAGE_WIDTH = 640;
constexpr int32_t PAGE_HEIGHT = 480;
constexpr int32_t PALETTE_SIZE = 16;  // the colours of graphics/palette.h

extern Surface* PictureDC;                // 640 x 960: page 1 rows 0-479, page 2 rows 480-959
extern Surface* TextDC;                   // 640 x 16 monochrome text strip
constexpr int32_t TEXT_STRIP_CELLS = 80;  // characters the text strip holds
extern RGBValue GamePalette[PALETTE_SIZE];
extern int32_t CurrentPage;
extern int32_t PageOffsetY;
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;
// The two places of the game's files, each ending with the path separator:
// where it reads its effects, and where it writes its settings file.
extern std::string DataDirectory;
extern std::string SaveDirectory;

void InitDisplay();
void CloseDisplay();
// Places that CopyPicture copies between, and the pages drawn into.
constexpr int32_t PLACE_WINDOW = 0;
constexpr int32_t PAGE_SCREEN = 1;   // the game screen
constexpr int32_t PAGE_OVERLAY = 2;  // where a message box is composed over a copy of the screen

void CopyPicture(int32_t from, int32_t to, int32_t x, int32_t y, int32_t width, int32_t height);
void RealizeGamePalette();
void RepaintWindow();
void SetPaletteEntry(int32_t index, int32_t red, int32_t green, int32_t blue);
