// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Watches the X server for the first window with the given title to map, and
// tells whether it mapped with the icon (_NET_WM_ICON) it keeps: an icon set
// before the map and not changed in the seconds after it (a toolkit's generic
// icon replaced later by the program's own fails). The server reports a
// window's property changes and its mapping in the order they happened, so
// whether the icon came before the map does not depend on how fast this
// program or the machine is. The icon's 48 x 48 picture, as it stands at the
// end, goes to a PAM file, to be compared with the program's own.
//
//   build/icon_at_map <title> <PAM file> [seconds after the map] [seconds]
// prints "icon WIDTHxHEIGHT ..." (the sizes the icon holds) and exits 0 when
// the window mapped with the icon it keeps (3 s after the map unless given);
// prints why and exits 1 when it mapped without one or the icon changed
// after; exits 2 when no such window mapped within the given seconds (60
// unless given), a guard against a hang. Start it before the program whose
// window it watches.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The sizes in the window's icon now, "" when it has none; its 48 x 48
// picture, when it has one and pam names a file, into that file.
std::string iconSizes(Display* display, Window window, const char* pam = nullptr)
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
        if (pam && width == 48 && height == 48)
            if (FILE* file = std::fopen(pam, "wb")) {
                std::fprintf(file, "P7\nWIDTH 48\nHEIGHT 48\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n");
                for (unsigned long k = 0; k < width * height; ++k) {
                    const unsigned long argb = values[i + 2 + k];
                    const unsigned char pixel[4] = {static_cast<unsigned char>(argb >> 16),
                        static_cast<unsigned char>(argb >> 8), static_cast<unsigned char>(argb),
                        static_cast<unsigned char>(argb >> 24)};
                    std::fwrite(pixel, 1, 4, file);
                }
                std::fclose(file);
            }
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
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon_at_map title pam-file [seconds-after-map] [seconds]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    const char* pam = argv[2];
    using Clock = std::chrono::steady_clock;
    const auto watchAfterMap = std::chrono::seconds(argc > 3 ? std::atoi(argv[3]) : 3);
    const auto guard = std::chrono::seconds(argc > 4 ? std::atoi(argv[4]) : 60);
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
    Window mapped = None; // the window, once it has mapped with an icon
    auto end = Clock::now() + guard;
    while (Clock::now() < end) {
        if (!XPending(display)) {
            const int fd = ConnectionNumber(display);
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(fd, &readable);
            timeval wait{0, 100000};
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
            if (event.xproperty.atom != iconAtom)
                break;
            if (event.xproperty.window == mapped) {
                std::printf("the icon changed after the map\n");
                return 1;
            }
            if (event.xproperty.state == PropertyNewValue)
                withIcon.insert(event.xproperty.window);
            break;
        case MapNotify: {
            const Window window = event.xmap.window;
            if (mapped != None || event.xmap.event != window || titleOf(display, window) != wanted)
                break;
            if (!withIcon.count(window)) {
                std::printf("no icon at map\n");
                return 1;
            }
            mapped = window;
            end = Clock::now() + watchAfterMap;
            break;
        }
        default: break;
        }
    }
    if (mapped != None) {
        std::printf("icon %s\n", iconSizes(display, mapped, pam).c_str());
        return 0;
    }
    std::printf("no window titled %s mapped within %d s\n", wanted.c_str(), int(guard.count()));
    return 2;
}
