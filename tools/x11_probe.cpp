// Looks at the game's real window from outside, for the test that runs the
// program under a virtual X server.
//
//   x11_probe find NAME         prints the window's client position: "X Y"
//   x11_probe pixel X Y ...     prints the screen's colour at each point: RRGGBB
//   x11_probe close NAME        asks the window to close, as its close button does
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Window FindByName(Display* display, Window window, const char* name)
{
    char* window_name = nullptr;
    if (XFetchName(display, window, &window_name) && window_name) {
        bool match = std::strcmp(window_name, name) == 0;
        XFree(window_name);
        if (match)
            return window;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; i++)
        found = FindByName(display, children[i], name);
    if (children)
        XFree(children);
    return found;
}

int Usage()
{
    std::fprintf(stderr, "usage: x11_probe find NAME | pixel X Y ... | close NAME\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_probe: cannot open the display\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    std::string command = argv[1];
    if (command == "find" || command == "close") {
        Window window = FindByName(display, root, argv[2]);
        if (!window)
            return 1;
        if (command == "find") {
            int x = 0, y = 0;
            Window child;
            XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
            std::printf("%d %d\n", x, y);
            return 0;
        }
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
        return 0;
    }
    if (command == "pixel") {
        for (int i = 2; i + 1 < argc; i += 2) {
            int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
            XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
            if (!image)
                return 1;
            unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            std::printf("%06lX\n", pixel & 0xFFFFFF);
        }
        return 0;
    }
    return Usage();
}
