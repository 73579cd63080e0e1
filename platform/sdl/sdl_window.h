// What the SDL window and message services share.
#pragma once

struct SDL_Window;

SDL_Window* SdlGameWindow();
bool SdlWindowSystemStarted();
// Marks the window surface for fetching again after the window changed.
void ForgetWindowSurface();
