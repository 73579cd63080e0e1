// What each backend of the real game (platform/sdl/, platform/page/)
// provides to the files and clock that they share here: the game's file
// operations on the system's own calls (files.cpp) and its clock on the
// system's monotonic clock and local time (clock.cpp). The scripted backend
// of the tests has its own.
#pragma once
#include <string>

// On a clock reading: lets the page run now and then (the browser), so that
// a loop that only reads the clock cannot hold it; nothing elsewhere.
void AfterClockReading();
// A save has been renamed into place: the page copies it into its storage;
// nothing elsewhere.
void KeepSavedFile(const std::string& path);
