// The events the page queues (glimbo_pre.js) as the front's raw events
// (platform/front/device.h), and the wait for them.
#include "platform/messages.h"

#include "platform/front/device.h"
#include "platform/page/page_host.h"
#include "platform/page/page_internal.h"

namespace {

void KeyEvent(const PageEvent& page, RawEvent& event)
{
    event.kind = RAW_KEY;
    event.down = page.value[0] != 0;
    event.usage = page.value[1];
    event.letter = page.value[2];
    // The page gives the text of each key with it.
    if (page.value[3] > 0)
        event.text.push_back(uint32_t(page.value[3]));
    event.held = page.value[4];
}

void ButtonEvent(const PageEvent& page, RawEvent& event)
{
    event.kind = RAW_BUTTON;
    event.down = page.value[0] != 0;
    event.button = page.value[1];
    event.x = page.value[2];
    event.y = page.value[3];
    event.clicks = page.value[4];
}

// One page event as a raw event; false for those the game has no use for.
bool RawEventOf(const PageEvent& page, RawEvent& event)
{
    event = RawEvent{};
    switch (page.kind) {
    case PAGE_KEY:
        KeyEvent(page, event);
        return true;
    case PAGE_BUTTON:
        ButtonEvent(page, event);
        return true;
    case PAGE_MOTION:
        event.kind = RAW_MOTION;
        event.x = page.value[0];
        event.y = page.value[1];
        return true;
    case PAGE_TEXT:
        event.kind = RAW_TEXT;
        event.text.push_back(uint32_t(page.value[0]));
        return true;
    default:
        return false;
    }
}

}  // namespace

bool DeviceInputOpen()
{
    return PageWindowOpen();
}

bool TakeRawEvent(RawEvent& event)
{
    PageEvent page;
    while (TakePageEvent(page)) {
        if (RawEventOf(page, event))
            return true;
    }
    return false;
}

bool AwaitInput(int32_t milliseconds)
{
    return WaitForPageEvent(milliseconds) || milliseconds < 0;
}

int32_t WaitEndsLateMs(int32_t)
{
    // The page's timers end no later than asked.
    return 0;
}

void PauseWithoutWindow(int32_t milliseconds)
{
    WaitForPageEvent(milliseconds);
}

void SetTextEntryOpen(bool open)
{
    TellPageTextEntry(open);
}
