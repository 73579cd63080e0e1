// The page's side of the backend; the JavaScript it calls is in
// glimbo_pre.js.
#include "platform/page/page_host.h"

#include <cerrno>
#include <emscripten.h>

#include "platform/shared/error_text.h"

namespace {

// Reading of the page's clock when the game last got control back from the browser; HandOver and
// WaitForPageEvent both set it.
double last_hand_over_ms = 0.0;

// Suspends the C++ stack until the promise settles, so the page can call exported functions before
// the next C++ line runs.
EM_ASYNC_JS(void, HopThroughPage, (), { await glimboHop(); });

EM_ASYNC_JS(void, AwaitPageEvent, (int milliseconds), { await glimboWaitForInput(milliseconds); });

EM_JS(int, TakeQueuedEvent, (int32_t * fields), { return glimboTakeInput(fields); });

EM_JS(int, QueuedEventCount, (), { return glimboInput.queue.length; });

EM_JS(void, OpenWindowOnPage, (int open), { glimboOpenWindow(Boolean(open)); });

EM_JS(void, SetTitleOfPage, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(void, PutRectOnCanvas, (const void* pixels, int x, int y, int w, int h), { glimboPutRect(pixels, x, y, w, h); });

EM_JS(void, StoreSavedFile,
      (const char* path, const char* timeout_cause, const char* failure_cause, const char* full_cause), {
          glimboStoreSaves(UTF8ToString(path), UTF8ToString(timeout_cause), UTF8ToString(failure_cause),
                           UTF8ToString(full_cause));
      });

EM_JS(void, TellGameEnded, (), { glimboGameEnded(); });

EM_JS(void, TellError, (const char* title, const char* text),
      { glimboShowError(UTF8ToString(title), UTF8ToString(text)); });

EM_JS(void, TellTextEntry, (int open), { glimboTextEntry(Boolean(open)); });

}  // namespace

double PageNowMs()
{
    return emscripten_get_now();
}

void HandOver()
{
    HopThroughPage();
    // Read after the hop, so time spent in the page does not count: with an interval of 50, a hop
    // from 100 to 130 makes the next one due at 180.
    last_hand_over_ms = PageNowMs();
}

void HandOverNowAndThen(double interval_ms)
{
    if (PageNowMs() - last_hand_over_ms >= interval_ms)
        HandOver();
}

bool TakePageEvent(PageEvent& event)
{
    // The kind comes first, then the five values: fields[1] to fields[5] become value[0] to
    // value[4].
    int32_t fields[6] = {};
    if (!TakeQueuedEvent(fields))
        return false;
    event.kind = fields[0];
    for (int32_t i = 0; i < 5; i++)
        event.value[i] = fields[i + 1];
    return true;
}

bool PageEventWaiting()
{
    return QueuedEventCount() > 0;
}

bool WaitForPageEvent(int32_t milliseconds)
{
    // Returns without suspending, so the browser gets no turn here and the hand-over time stays as
    // it was.
    if (PageEventWaiting())
        return true;
    AwaitPageEvent(milliseconds);
    // The wait let the browser run, so it counts as a hand-over.
    last_hand_over_ms = PageNowMs();
    // The wait may have ended by time alone, so the queue decides; the event stays there for
    // TakePageEvent.
    return PageEventWaiting();
}

void OpenPageWindow(bool open)
{
    OpenWindowOnPage(open ? 1 : 0);
}

void SetPageTitle(const std::string& title)
{
    SetTitleOfPage(title.c_str());
}

void PutCanvasRect(const uint32_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height)
{
    PutRectOnCanvas(pixels, x, y, width, height);
}

// The temporary strings live until the call returns, and UTF8ToString copies them before
// glimboStoreSaves starts, so storing may go on afterwards.
void StorePageSaves(const std::string& path)
{
    // The page's notice words the cause as the desktop's messages do.
    StoreSavedFile(path.c_str(), ErrorCodeText(-ETIMEDOUT).c_str(), ErrorCodeText(-EIO).c_str(),
                   ErrorCodeText(-ENOSPC).c_str());
}

void TellPageGameEnded()
{
    TellGameEnded();
}

void TellPageError(const std::string& title, const std::string& text)
{
    TellError(title.c_str(), text.c_str());
}

void TellPageTextEntry(bool open)
{
    TellTextEntry(open ? 1 : 0);
}
