// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Watches the X server for the first window with the given title to map, and
// tells whether it had its icon (_NET_WM_ICON) when it mapped. The server
// reports a window's property changes and its mapping in the order they
// happened, so the answer does not depend on how fast this program or the
// machine is.
//
//   build/tests/icon_at_map <title> [seconds]
// prints "icon WIDTHxHEIGHT ..." (the sizes the icon holds) and exits 0 when
// the window mapped with its icon; prints "no icon at map" and exits 1 when
// it mapped without one; exits 2 when no such window mapped within the given
// seconds (60 unless given), a guard against a hang. Start it before the
// program whose window it watches.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <sys/select.h>

namespace {

Atom iconAtom;

std::string titleOf(Display* display, Window window)
{
    std::string title;
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False, utf8, &type,
            &format, &count, &after, &data)
            == Success
        && data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// The sizes in the window's icon now, "" when it has none.
std::string iconSizes(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(
            display, window, iconAtom, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            != Success
        || !data)
        return "";
    std::string sizes;
    const auto* values = reinterpret_cast<const unsigned long*>(data); // format 32 comes as longs
    for (unsigned long i = 0; i + 2 <= count;) {
        const unsigned long width = values[i], height = values[i + 1];
        if (width == 0 || height == 0 || width * height > count - i - 2)
            break;
        sizes += (sizes.empty() ? "" : " ") + std::to_string(width) + "x" + std::to_string(height);
        i += 2 + width * height;
    }
    XFree(data);
    return sizes;
}

// Watches a new window: its property changes and its mapping. Whether it has
// its icon already is read once it is watched, so nothing set before goes
// unseen.
void watch(Display* display, Window window, std::set<Window>& withIcon)
{
    XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
    XSync(display, False);
    if (!iconSizes(display, window).empty())
        withIcon.insert(window);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: icon_at_map title [seconds]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "icon_at_map: no X display\n");
        return 2;
    }
    iconAtom = XInternAtom(display, "_NET_WM_ICON", False);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("watching\n");
    std::fflush(stdout);

    std::set<Window> withIcon;
    const time_t end = time(nullptr) + seconds;
    while (time(nullptr) < end) {
        if (!XPending(display)) {
            const int fd = ConnectionNumber(display);
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(fd, &readable);
            timeval wait{1, 0};
            select(fd + 1, &readable, nullptr, nullptr, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == root)
                watch(display, event.xcreatewindow.window, withIcon);
            break;
        case PropertyNotify:
            if (event.xproperty.atom == iconAtom && event.xproperty.state == PropertyNewValue)
                withIcon.insert(event.xproperty.window);
            break;
        case MapNotify: {
            const Window window = event.xmap.window;
            if (event.xmap.event != window || titleOf(display, window) != wanted)
                break;
            if (!withIcon.count(window)) {
                std::printf("no icon at map\n");
                return 1;
            }
            std::printf("icon %s\n", iconSizes(display, window).c_str());
            return 0;
        }
        default: break;
        }
    }
    std::printf("no window titled %s mapped within %d s\n", wanted.c_str(), seconds);
    return 2;
}
