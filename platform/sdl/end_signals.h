// How the SDL game meets the ends that come from outside it.
#pragma once

struct SDL_Window;

// SIGTERM and SIGINT end the process at once with status 0.
void CatchEndSignals();
// Tells SDL again (its hints are forgotten by SDL_Quit) to leave the two
// signals alone.
void KeepEndSignals();
// The end of the player's session ends the game at once, as SIGTERM does:
// on Windows, where it comes to the window (platform/sdl/windows/); nothing
// to do elsewhere, where it comes as SIGTERM.
void FollowEndOfSession(SDL_Window* window);

// SDL wakes its own event wait with a message sent over a second connection
// to the X server; one sent just before the window is destroyed may reach
// the server after it, and Xlib's default handler would end the program with
// "BadWindow" and status 1. Installed before SDL starts, this handler passes
// over exactly that error and leaves every other to Xlib's default.
void PassOverLateWakeups();
