// What the SDL backend asks of the web page it runs in (browser build only).
//
// The game's loops run unchanged under Asyncify: at its present, clock and
// idle points the backend suspends them and lets the browser run, so that the
// page paints, takes input and plays sound.
#pragma once
#include <SDL.h>
#include <cstdint>
#include <string>

// Puts a rectangle of the window surface into the canvas, then makes one hop
// through the browser's task queue so that the page paints it. SDL's own
// update copies the whole picture each time and then hands over on a timer,
// 4 ms at the least, which would make a slide's 40 frames last twice as long
// as on the desktop.
int BrowserUpdateWindowSurface(SDL_Window* window, SDL_Surface* surface, const SDL_Rect& rect);

// On a clock read: a hop now and then, so that a loop that only reads the
// clock cannot hold the page.
void BrowserHandOverNowAndThen();

// Waits until the page gets input or `milliseconds` have passed; a negative
// count waits for input alone. True when input is waiting.
bool BrowserWaitForInput(int32_t milliseconds);

// After a save renamed a file into `path`: the page copies the settings file
// into the browser's storage while the game goes on. A copy that fails or
// takes too long does not end the game (the file is whole for this visit);
// the page says what failed, and the next save copies it again.
void BrowserStoreSaves(const std::string& path);

// The game has ended: the page says so and offers to start again.
void BrowserGameEnded();

// A failure the game reports, shown on the page.
void BrowserShowError(const std::string& title, const std::string& text);

// The message box's entry field opened or closed: the page shows the
// device's screen keyboard meanwhile, and hands its text back as typed
// characters (platform/sdl/browser/typed_text.cpp).
void BrowserSetTextEntryOpen(bool open);
