// The scripted window: nothing on a screen, only the window image, the
// position the game asked for and an observer of every copy.
#include <cstdio>

#include "platform/fatal.h"
#include "platform/script/script.h"
#include "platform/script/script_resets.h"
#include "platform/shared/window_image.h"
#include "platform/window.h"

namespace {

// Stands in for a real window by remembering what the game asks for. Opening and moving store a
// position that GetWindowPosition gives back, the screen size is whatever was set last, and each
// presented rectangle goes to the observer, if there is one. Calls with no visible effect here do
// nothing.
int32_t screen_width = 1024;
int32_t screen_height = 768;
int32_t window_x = 0;
int32_t window_y = 0;
std::function<void(int32_t, int32_t, int32_t, int32_t)> window_copy_observer;

}  // namespace

void ResetScriptedWindow()
{
    screen_width = 1024;
    screen_height = 768;
    window_copy_observer = nullptr;
}

void SetScriptedScreenSize(int32_t width, int32_t height)
{
    screen_width = width;
    screen_height = height;
}

void SetWindowCopyObserver(std::function<void(int32_t, int32_t, int32_t, int32_t)> observer)
{
    window_copy_observer = std::move(observer);
}

void GetWindowPosition(int32_t& x, int32_t& y)
{
    x = window_x;
    y = window_y;
}

bool StartWindowSystem(std::string&)
{
    return true;
}

void StopWindowSystem()
{}

void GetScreenSize(int32_t& width, int32_t& height)
{
    width = screen_width;
    height = screen_height;
}

bool OpenGameWindow(const std::string&, int32_t x, int32_t y, std::string&)
{
    // The position is kept as asked for, without fitting it to the screen size.
    window_x = x;
    window_y = y;
    ResetWindowImage();
    return true;
}

void CloseGameWindow()
{}

void SetWindowTitle(const std::string&)
{}

void MoveGameWindow(int32_t x, int32_t y)
{
    window_x = x;
    window_y = y;
}

void SetWindowIcon(const RGBValue*)
{}

void PresentWindowRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Calling an empty std::function would throw, and it is empty after a reset.
    if (window_copy_observer)
        window_copy_observer(x, y, width, height);
}

void ShowErrorText(const std::string& title, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

void FatalError(const std::string& what, int32_t negated_code)
{
    // Throwing unwinds to the caller of the run, so one process can go on after a fatal error.
    throw ScriptedFatalError{what, negated_code};
}
