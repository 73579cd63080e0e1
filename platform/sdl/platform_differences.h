// What the SDL backend does differently on each platform it is built for:
// every function here is provided by the folders of each platform,
// platform/sdl/posix/ with platform/sdl/linux/ on Linux, platform/sdl/windows/
// on Windows (an empty one where the platform has nothing to do), and the
// shared files of the backend call only these. The folders also provide the
// interface's ProgramFilePath, GameDataDirectory and GameSaveDirectory, and
// what the front asks of the device that differs by platform
// (PlayerPathSeparator, WaitEndsLateMs: platform/front/device.h).
#pragma once
#include <SDL.h>
#include <cstdint>
#include <string>

// The ends that come from outside the game. SIGTERM and SIGINT end the
// process at once with status 0 where the system sends them (Linux).
void CatchEndSignals();
// The end of the player's session ends the game at once, as SIGTERM does: on
// Windows, where it comes to the window; nothing to do elsewhere.
void FollowEndOfSession(SDL_Window* window);
// SDL wakes its own event wait with a message sent over a second connection
// to the X server; one sent just before the window is destroyed may reach
// the server after it, and Xlib's default handler would end the program with
// "BadWindow" and status 1. Installed before SDL starts, a handler passes
// over exactly that error (X11 only).
void PassOverLateWakeups();
// Before any thread starts: every thread allocates from one heap, where the
// C library would give each its own (Linux).
void ShareOneHeap();
// Gives the system back the free pages inside the heap (Linux), after the
// sound driver has freed what it used: at the device's rest or a failed
// start.
void ReturnFreeHeap();

// Whether the window system is found through DISPLAY and WAYLAND_DISPLAY
// (Linux): without either the game says so before it asks SDL, and with
// DISPLAY alone SDL goes to X11 only.
bool WindowSystemFromEnvironment();
// Whether the game centres its window on the usable part of the screen
// (without the taskbar, on Windows) rather than on the whole desktop.
bool CentresOnUsableArea();
// The desktop's own scale in 32nds of a factor (32 for an unscaled desktop):
// the window is made at least this much larger than the game's 640 x 480.
int32_t DesktopScale();
// The desktop's scale where the window is now, as DesktopScale, when it
// follows the window's monitor (Windows); 0 where it does not.
int32_t WindowDesktopScale(SDL_Window* window);
// Gives the window the program's own icons in the sizes the system shows
// (the exe's, on Windows); false where the game's 32 px icon is given
// instead.
bool SetProgramIcons(SDL_Window* window);

// Keeps the system's audio library from writing on stderr (ALSA's lines).
void QuietSystemAudioLibrary();
// A device just opened: its warm-up starts again.
void ResetDeviceWarmUp();
// Called by the audio thread at each buffer it fills: whether the device
// takes sound yet. A device that Windows has only just opened takes its
// first buffers slower than they play and drops what it takes; elsewhere a
// device is warm at once.
bool DeviceWarmedUp(int32_t buffer_frames, int32_t rate);
