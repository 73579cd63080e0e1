// The X error that SDL's last wake-up message can cause (platform_differences.h).
#include "platform/sdl/platform_differences.h"

// A Linux build without X11's headers has no X connection to guard.
#if __has_include(<X11/Xlib.h>)

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler default_handler = nullptr;

int PassOverWakeupError(Display* display, XErrorEvent* error)
{
    // The wake-up is a SendEvent to our own window; once the window is gone
    // there is nothing left to wake.
    if (error->request_code == X_SendEvent && error->error_code == BadWindow)
        return 0;
    return default_handler ? default_handler(display, error) : 0;
}

}  // namespace

void PassOverLateWakeups()
{
    // SDL brings Xlib with it; the game itself does not link it, so that the
    // same backend builds where there is no X.
    auto set_handler = reinterpret_cast<SetErrorHandler>(dlsym(RTLD_DEFAULT, "XSetErrorHandler"));
    if (!set_handler)
        return;
    // SDL keeps the handler it finds at its start and puts it back at its
    // end, just before it closes its connections: this one must be first.
    ErrorHandler previous = set_handler(PassOverWakeupError);
    if (previous != PassOverWakeupError)
        default_handler = previous;
}

#else

void PassOverLateWakeups()
{}

#endif
