// What the SDL window and message services share.
#pragma once

#include <cstdint>

struct SDL_Surface;
struct SDL_Window;

SDL_Window* SdlGameWindow();
bool SdlWindowSystemStarted();
// Marks the window surface for fetching again after the window changed.
void ForgetWindowSurface();
// Puts the window in its place once the window manager's frame around it is
// known, if it was not when the window was placed; called on window events.
void SettleWindowFrame();
// Makes a change of the window's state that the window system shows only
// with a new picture of the window (Wayland) seen; called on window events.
void ShowWindowChange();

// The window's whole-number scale k (platform/sdl/window_scale.cpp): the
// window is 640k x 480k and each pixel of the game a k x k block. Chosen
// once, when the window system has started, from GLIMBO_SCALE (1 to 8) or
// else as the largest that fits the screen.
void ChooseWindowScale();
int32_t SdlWindowScale();
// A window position in pixels of the screen, in the game's pixels.
int32_t WindowUnitsOf(int32_t physical);
// The window's palette as pixel values of the surface's format, into
// `table` (WINDOW_COLOURS entries); false when the format is not 32 bits a
// pixel.
bool SurfacePalette(const SDL_Surface* surface, uint32_t* table);
// Writes `count` RGB colours (0xRRGGBB) into a row of a surface of fewer
// than 32 bits a pixel.
void ConvertRgbRow(const uint32_t* colours, int32_t count, SDL_Surface* surface, uint8_t* target);
// Copies the rectangle (x, y, width, height) of the window image into the
// window surface, scaled k times.
void CopyScaledRect(SDL_Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height);
