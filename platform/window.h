// The game window: one fixed-size window whose content is a 640 x 480 image
// of its own (platform/shared/window_image.h), copied to the screen rectangle by
// rectangle.
#pragma once
#include <cstdint>
#include <string>

#include "platform/surface.h"

constexpr int32_t WINDOW_WIDTH = 640;
constexpr int32_t WINDOW_HEIGHT = 480;

// Starts the window system. Returns false with a reason when there is no
// display to open a window on.
bool StartWindowSystem(std::string& reason);
void StopWindowSystem();

// Size of the screen in pixels.
void GetScreenSize(int32_t& width, int32_t& height);

// Where the window goes, at (x, y): where a 640 x 480 window with its
// top-left corner at (x, y) has its middle, the window has its middle, the
// frame a window manager puts around it included. Without a frame, its
// client area's top-left corner is at (x, y). A window system that places
// windows itself (Wayland) may put it elsewhere.
//
// Opens the window at (x, y). Returns false with a reason.
bool OpenGameWindow(const std::string& title, int32_t x, int32_t y, std::string& reason);
void CloseGameWindow();
void SetWindowTitle(const std::string& title);
// Moves the window to (x, y).
void MoveGameWindow(int32_t x, int32_t y);

// Sets the window icon from 32 x 32 RGB pixels.
void SetWindowIcon(const RGBValue* pixels);

// Copies a rectangle of a colour surface into the same-sized rectangle of the
// window at (x, y) and puts it on the screen at once. The backend may hand
// control to its host while it presents the rectangle.
void CopyToWindow(const Surface* source, int32_t source_x, int32_t source_y, int32_t width, int32_t height, int32_t x,
                  int32_t y);

// Shows a simple error box when a display exists; always prints to stderr.
void ShowErrorText(const std::string& title, const std::string& text);
