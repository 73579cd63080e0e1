// What the SDL window and message services share.
#pragma once

#include <SDL_rect.h>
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

// The window's scale s and the picture's place in it
// (platform/sdl/window_scale.cpp): the window is 640s x 480s, the picture
// drawn into it at that scale. s is chosen once, when the window system has
// started, from GLIMBO_SCALE (1 to 8, whole or not) or else as the largest
// whole factor that fits the screen, or the desktop's own scale where that
// is more (never more than fits).
void ChooseWindowScale();
// The scale chosen again for a desktop scale and a display the window has
// moved to; false when it stays the same.
bool ChangeWindowScale(int32_t desktop_scale, int display);
// Makes the window the size of its monitor's scale, once it has moved to a
// monitor of another DPI (or the player changed it); called on window events.
void FollowDesktopScale();
int32_t WindowWidth();
int32_t WindowHeight();
// A length in the game's pixels in the screen's pixels of the window, and
// back.
int32_t ScreenPixelsOf(int32_t page);
int32_t PagePixelsOf(int32_t screen);
// Places the picture in a window surface of the size given: filling the
// window, or in fullscreen at the largest whole factor that fits, in the
// middle.
void PlacePicture(bool fullscreen, int32_t surface_width, int32_t surface_height);
// Whether the picture is other than the page itself at the surface's corner.
bool PictureScaled();
// A pointer position in the window surface, in the game's pixels.
int32_t PageXOf(int32_t screen_x);
int32_t PageYOf(int32_t screen_y);
// The part of the surface that shows the page rectangle.
SDL_Rect ScreenRectOf(int32_t x, int32_t y, int32_t width, int32_t height);
// How much of the page, from its corner, the surface shows.
void VisiblePage(const SDL_Surface* surface, int32_t& width, int32_t& height);
// The window's palette as pixel values of the surface's format, into
// `table` (WINDOW_COLOURS entries); false when the format is not 32 bits a
// pixel.
bool SurfacePalette(const SDL_Surface* surface, uint32_t* table);
// Writes `count` RGB colours (0xRRGGBB) into a row of a surface of fewer
// than 32 bits a pixel.
void ConvertRgbRow(const uint32_t* colours, int32_t count, SDL_Surface* surface, uint8_t* target);
// Copies the rectangle (x, y, width, height) of the window image into the
// window surface, scaled and placed as the picture is.
void CopyScaledRect(SDL_Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height);
// Alt+Enter and F11: the window switches between fullscreen and its place
// on the desktop (platform/sdl/window.cpp).
void SwitchFullscreen();
