// What the page backend asks of the page it runs in (glimbo_pre.js).
//
// The game's loops run unchanged under Asyncify: at its present, clock and
// idle points the backend suspends them and lets the browser run, so that the
// page paints, takes input and plays sound.
#pragma once
#include <cstdint>
#include <string>

// Milliseconds on the page's clock (performance.now), in fractions.
double PageNowMs();

// One hop through the browser's task queue, so that the page paints and
// takes input; HandOverNowAndThen makes one only when `interval_ms` have
// passed since the last.
void HandOver();
void HandOverNowAndThen(double interval_ms);

// An event the page queued for the game: `kind` and its numbers (PAGE_*
// below); false when none waits.
struct PageEvent {
    int32_t kind;
    int32_t value[5];
};
bool TakePageEvent(PageEvent& event);
bool PageEventWaiting();
// Waits until the page queues an event or `milliseconds` have passed (a
// negative count waits for an event alone). True when one waits.
bool WaitForPageEvent(int32_t milliseconds);

// Kinds of page events, with their numbers:
// a key: down (1/0), USB usage, the layout's lower-case letter on it (0 if
// none), the code point it typed (0 if none), the keys held as the RAW_*
// bits of platform/front/device.h;
constexpr int32_t PAGE_KEY = 1;
// a mouse button: down (1/0), button (0 left, 1 middle, 2 right), x, y in
// the game's pixels, the count of quick clicks it ends;
constexpr int32_t PAGE_BUTTON = 2;
// the pointer moved: x, y (outside the game only while a button is held);
constexpr int32_t PAGE_MOTION = 3;
// a character typed without a key of its own: its code point.
constexpr int32_t PAGE_TEXT = 4;

// The game's window opened (the page queues input from now on) or closed.
void OpenPageWindow(bool open);
void SetPageTitle(const std::string& title);

// Puts `width` x `height` RGBA pixels (a row after row) into the canvas at
// (x, y).
void PutCanvasRect(const uint32_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height);

// After a save renamed a file into `path`: the page copies the settings file
// into the browser's storage while the game goes on. A copy that fails or
// takes too long does not end the game (the file is whole for this visit);
// the page says what failed, and the next save copies it again.
void StorePageSaves(const std::string& path);

// The game has ended: the page says so and offers to start again.
void TellPageGameEnded();
// A failure the game reports, shown on the page in place of the canvas.
void TellPageError(const std::string& title, const std::string& text);
// The message box's entry field opened or closed: the page shows the
// device's screen keyboard meanwhile and queues its text as PAGE_TEXT.
void TellPageTextEntry(bool open);
