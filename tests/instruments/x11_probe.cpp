// Looks at the game's real window from outside, for the test that runs the
// program under a virtual X server.
//
//   x11_probe find NAME         prints the window's client position: "X Y"
//   x11_probe pixel X Y ...     prints the screen's colour at each point: RRGGBB
//   x11_probe close NAME        asks the window to close, as its close button does
//   x11_probe frame NAME        prints the frame the window manager put around the
//                               window (_NET_FRAME_EXTENTS): "LEFT RIGHT TOP BOTTOM",
//                               "0 0 0 0" when it has none
//   x11_probe grab X Y W H K FILE.png
//                               reads the screen's (W K) x (H K) pixels at (X, Y),
//                               checks that they are K x K blocks of one colour
//                               each, and writes one pixel a block (W x H)
//   x11_probe means X Y W H N   prints the mean colour of each N x N block of
//                               the screen's W x H pixels at (X, Y), in
//                               reading order, a block a line: "R G B"
//   x11_probe first RRGGBB [Y]  prints where the screen first has that colour, rows
//                               from the top (or from row Y), each from the left:
//                               "X Y"
//   x11_probe watch X Y W H N   waits for N changes of the screen's W x H
//                               pixels at (X, Y) (up to 2 s each) and prints
//                               the time of each, in ms on the monotonic clock,
//                               as it comes; it sleeps in the X server's damage
//                               events
//   x11_probe await X Y RRGGBB READY
//                               creates the file READY once it watches, then
//                               waits (up to 20 s) for the screen to show that
//                               colour at (X, Y) and prints when, in ms on the
//                               real-time clock (as `date +%s%N` / 10^6); it
//                               sleeps in the X server's damage events, so a
//                               program started meanwhile shares the processor
//                               with no polling
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <string>

#include "tools/png_write.h"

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
    std::fprintf(stderr,
                 "usage: x11_probe find NAME | pixel X Y ... | close NAME | frame NAME | grab X Y W H K FILE.png | "
                 "means X Y W H N | watch X Y W H N | await X Y RRGGBB READY\n");
    return 2;
}

double MonotonicMs()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// The screen's pixels of a rectangle as bytes, empty when unreadable.
std::string ReadRect(Display* display, int x, int y, int width, int height)
{
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return "";
    std::string bytes(image->data, size_t(image->bytes_per_line) * size_t(height));
    XDestroyImage(image);
    return bytes;
}

// The X server's reports of changes of the screen (its DAMAGE extension),
// which a probe sleeps on in poll() between changes, so that it takes no
// processor from the program it watches.
struct DamageWatch {
    Display* display = nullptr;
    int event_base = 0;
    Damage damage = 0;
};

// Starts the reports; false, said on stderr, where the server has none.
bool StartDamageWatch(Display* display, DamageWatch& watch)
{
    int error_base = 0;
    watch.display = display;
    if (!XDamageQueryExtension(display, &watch.event_base, &error_base)) {
        std::fprintf(stderr, "x11_probe: the X server has no DAMAGE extension\n");
        return false;
    }
    watch.damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
    XSync(display, False);
    return true;
}

// Waits for a report of a change that meets the rectangle, until the
// monotonic clock reads `deadline_ms`; false when none came by then.
bool AwaitDamage(DamageWatch& watch, int x, int y, int width, int height, double deadline_ms)
{
    for (;;) {
        if (!XPending(watch.display)) {
            double left = deadline_ms - MonotonicMs();
            if (left <= 0)
                return false;
            struct pollfd connection = {ConnectionNumber(watch.display), POLLIN, 0};
            poll(&connection, 1, int(left) + 1);
            continue;
        }
        XEvent event;
        XNextEvent(watch.display, &event);
        if (event.type != watch.event_base + XDamageNotify)
            continue;
        const auto& notice = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (notice.area.x < x + width && notice.area.x + notice.area.width > x && notice.area.y < y + height &&
            notice.area.y + notice.area.height > y)
            return true;
    }
}

// Each change of the rectangle is timed when the server reports it.
int WatchRect(Display* display, int x, int y, int width, int height, int changes)
{
    DamageWatch watch;
    if (!StartDamageWatch(display, watch))
        return 1;
    std::string last = ReadRect(display, x, y, width, height);
    if (last.empty())
        return 1;
    for (int seen = 0; seen < changes; seen++) {
        double deadline = MonotonicMs() + 2000.0;
        for (;;) {
            if (!AwaitDamage(watch, x, y, width, height, deadline)) {
                std::fprintf(stderr, "x11_probe: no change for 2 s\n");
                return 1;
            }
            double time = MonotonicMs();
            std::string now = ReadRect(display, x, y, width, height);
            if (now != last) {
                std::printf("%.3f\n", time);
                std::fflush(stdout);
                last = now;
                break;
            }
        }
    }
    XDamageDestroy(display, watch.damage);
    return 0;
}

double RealTimeMs()
{
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

bool ShowsColour(Display* display, int x, int y, unsigned long colour)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool shows = (XGetPixel(image, 0, 0) & 0xFFFFFF) == colour;
    XDestroyImage(image);
    return shows;
}

// Reads the point only when the server reports a change of the screen
// around it.
int AwaitColour(Display* display, int x, int y, unsigned long colour, const char* ready)
{
    DamageWatch watch;
    if (!StartDamageWatch(display, watch))
        return 1;
    if (FILE* file = std::fopen(ready, "w"))
        std::fclose(file);
    else {
        std::fprintf(stderr, "x11_probe: cannot write %s\n", ready);
        return 1;
    }
    double deadline = MonotonicMs() + 20000.0;
    bool shown = ShowsColour(display, x, y, colour);
    while (!shown) {
        if (!AwaitDamage(watch, x, y, 1, 1, deadline)) {
            std::fprintf(stderr, "x11_probe: the colour did not show within 20 s\n");
            return 1;
        }
        shown = ShowsColour(display, x, y, colour);
    }
    std::printf("%.1f\n", RealTimeMs());
    XDamageDestroy(display, watch.damage);
    return 0;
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
    if (command == "find" || command == "close" || command == "frame") {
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
        if (command == "frame") {
            long extents[4] = {0, 0, 0, 0};
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                                   XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
                data && format == 32 && count == 4)
                std::memcpy(extents, data, sizeof extents);
            if (data)
                XFree(data);
            std::printf("%ld %ld %ld %ld\n", extents[0], extents[1], extents[2], extents[3]);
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
        // A round trip, so that the request has been taken before the
        // connection closes: a close with unread replies resets it, and the
        // server may drop what it had not read yet.
        XSync(display, False);
        XCloseDisplay(display);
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
    if (command == "grab" && argc == 8) {
        int x = std::atoi(argv[2]), y = std::atoi(argv[3]), width = std::atoi(argv[4]), height = std::atoi(argv[5]);
        int block = std::atoi(argv[6]);
        if (width < 1 || height < 1 || block < 1)
            return Usage();
        XImage* image =
            XGetImage(display, root, x, y, unsigned(width * block), unsigned(height * block), AllPlanes, ZPixmap);
        if (!image) {
            std::fprintf(stderr, "x11_probe: cannot read the screen there\n");
            return 1;
        }
        std::string rgb;
        int mixed = 0;
        for (int row = 0; row < height; row++)
            for (int column = 0; column < width; column++) {
                unsigned long pixel = XGetPixel(image, column * block, row * block);
                for (int j = 0; j < block * block; j++)
                    if (XGetPixel(image, column * block + j % block, row * block + j / block) != pixel) {
                        if (mixed++ == 0)
                            std::fprintf(stderr, "x11_probe: the block at (%d, %d) is not of one colour\n", column,
                                         row);
                        break;
                    }
                rgb += char((pixel >> 16) & 0xFF);
                rgb += char((pixel >> 8) & 0xFF);
                rgb += char(pixel & 0xFF);
            }
        XDestroyImage(image);
        if (!WritePngFile(argv[7], width, height, rgb)) {
            std::fprintf(stderr, "x11_probe: cannot write %s\n", argv[7]);
            return 1;
        }
        if (mixed)
            std::fprintf(stderr, "x11_probe: %d blocks of more than one colour\n", mixed);
        return mixed ? 1 : 0;
    }
    if (command == "means" && argc == 7) {
        int x = std::atoi(argv[2]), y = std::atoi(argv[3]), width = std::atoi(argv[4]), height = std::atoi(argv[5]);
        int block = std::atoi(argv[6]);
        if (width < block || height < block || block < 1)
            return Usage();
        XImage* image = XGetImage(display, root, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image)
            return 1;
        for (int row = 0; row + block <= height; row += block)
            for (int column = 0; column + block <= width; column += block) {
                double sum[3] = {0, 0, 0};
                for (int j = 0; j < block * block; j++) {
                    unsigned long pixel = XGetPixel(image, column + j % block, row + j / block);
                    for (int channel = 0; channel < 3; channel++)
                        sum[channel] += double((pixel >> (16 - 8 * channel)) & 0xFF);
                }
                std::printf("%.1f %.1f %.1f\n", sum[0] / (block * block), sum[1] / (block * block),
                            sum[2] / (block * block));
            }
        XDestroyImage(image);
        return 0;
    }
    if (command == "first") {
        unsigned long colour = std::strtoul(argv[2], nullptr, 16);
        int from = argc > 3 ? std::atoi(argv[3]) : 0;
        XWindowAttributes screen;
        XGetWindowAttributes(display, root, &screen);
        XImage* image =
            XGetImage(display, root, 0, 0, unsigned(screen.width), unsigned(screen.height), AllPlanes, ZPixmap);
        if (!image)
            return 1;
        for (int y = std::max(0, from); y < screen.height; y++)
            for (int x = 0; x < screen.width; x++)
                if ((XGetPixel(image, x, y) & 0xFFFFFF) == colour) {
                    std::printf("%d %d\n", x, y);
                    XDestroyImage(image);
                    return 0;
                }
        XDestroyImage(image);
        return 1;
    }
    if (command == "await" && argc == 6)
        return AwaitColour(display, std::atoi(argv[2]), std::atoi(argv[3]), std::strtoul(argv[4], nullptr, 16),
                           argv[5]);
    if (command == "watch" && argc == 7) {
        int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
        if (width < 1 || height < 1)
            return Usage();
        return WatchRect(display, std::atoi(argv[2]), std::atoi(argv[3]), width, height, std::atoi(argv[6]));
    }
    return Usage();
}
