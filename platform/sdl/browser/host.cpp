// The page's side of the backend's waits, saves and ending; the JavaScript it
// calls is in web/glimbo_pre.js.
#include "platform/sdl/browser/host.h"

#include <SDL.h>
#include <cerrno>
#include <emscripten.h>

#include "platform/shared/error_text.h"

namespace {

// Presents hand over to the page at most this often: each frame of a slide
// (3 ms apart) still does, while the scramble's moves, several a millisecond,
// are not held up by a hop each (the page paints at 60 Hz at most anyway).
constexpr double PRESENT_HAND_OVER_MS = 1.5;
// A loop that reads only the clock still lets the page run this often.
constexpr double CLOCK_HAND_OVER_MS = 50.0;

double last_hand_over_ms = 0.0;

EM_ASYNC_JS(void, HopThroughPage, (), { await glimboHop(); });

EM_ASYNC_JS(void, WaitForPageInput, (int milliseconds), { await glimboWaitForInput(milliseconds); });

EM_JS(void, StoreSavedFile,
      (const char* path, const char* timeout_cause, const char* failure_cause, const char* full_cause), {
          glimboStoreSaves(UTF8ToString(path), UTF8ToString(timeout_cause), UTF8ToString(failure_cause),
                           UTF8ToString(full_cause));
      });

EM_JS(void, PutCanvasRect, (const void* pixels, int pitch, int x, int y, int w, int h),
      { glimboPutRect(pixels, pitch, x, y, w, h); });

EM_JS(void, TellGameEnded, (), { glimboGameEnded(); });

EM_JS(void, TellError, (const char* title, const char* text),
      { glimboShowError(UTF8ToString(title), UTF8ToString(text)); });

EM_JS(void, TellTextEntry, (int open), { glimboTextEntry(Boolean(open)); });

void HandOver()
{
    HopThroughPage();
    last_hand_over_ms = emscripten_get_now();
}

}  // namespace

int BrowserUpdateWindowSurface(SDL_Window* window, SDL_Surface* surface, const SDL_Rect& rect)
{
    int result = 0;
    // SDL's browser surface holds the canvas's own byte order, R G B and a
    // fourth byte that the page sets opaque.
    if (surface->format->format == SDL_PIXELFORMAT_XBGR8888 || surface->format->format == SDL_PIXELFORMAT_ABGR8888) {
        PutCanvasRect(surface->pixels, surface->pitch, rect.x, rect.y, rect.w, rect.h);
    } else {
        SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
        result = SDL_UpdateWindowSurfaceRects(window, &rect, 1);
        // SDL_Delay still gives the browser its turn while it waits.
        SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "1");
    }
    if (emscripten_get_now() - last_hand_over_ms >= PRESENT_HAND_OVER_MS)
        HandOver();
    return result;
}

void BrowserHandOverNowAndThen()
{
    if (emscripten_get_now() - last_hand_over_ms >= CLOCK_HAND_OVER_MS)
        HandOver();
}

bool BrowserWaitForInput(int32_t milliseconds)
{
    // Input that came during the last hop is already queued.
    if (SDL_PollEvent(nullptr))
        return true;
    WaitForPageInput(milliseconds);
    last_hand_over_ms = emscripten_get_now();
    return SDL_PollEvent(nullptr) == 1;
}

void BrowserStoreSaves(const std::string& path)
{
    // The page's notice words the cause as the desktop's messages do.
    StoreSavedFile(path.c_str(), ErrorCodeText(-ETIMEDOUT).c_str(), ErrorCodeText(-EIO).c_str(),
                   ErrorCodeText(-ENOSPC).c_str());
}

void BrowserGameEnded()
{
    TellGameEnded();
}

void BrowserShowError(const std::string& title, const std::string& text)
{
    TellError(title.c_str(), text.c_str());
}

void BrowserSetTextEntryOpen(bool open)
{
    TellTextEntry(open ? 1 : 0);
}
