// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and measures how long it takes to paint its window: the
// wall time from exec until a picture shows in the given part of the screen,
// and the processor time the program used until then (all its threads). It
// watches the X screen every two milliseconds until the given region shows the
// menu picture, then ends the program and takes its CPU time from the
// kernel's account of it.
//
//   build/first_paint <x> <y> <width> <height> <program> [arguments...]
// prints "wall_ms cpu_ms"; exit code 1 when nothing showed within 20 s.
//   build/first_paint <x> <y> <width> <height>
// only waits (up to 20 s) until the region shows the menu picture.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Whether the region shows the menu picture: its middle is light paper, warm
// in colour (red well above blue), unlike a black, grey or white window.
bool pictureShows(Display* display, int x, int y, int width, int height)
{
    XImage* image = XGetImage(
        display, DefaultRootWindow(display), x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    double red = 0, blue = 0;
    int count = 0;
    for (int row = 0; row < height; row += 4)
        for (int column = 0; column < width; column += 4) {
            const unsigned long pixel = XGetPixel(image, column, row);
            red += double((pixel >> 16) & 0xff);
            blue += double(pixel & 0xff);
            ++count;
        }
    XDestroyImage(image);
    red /= count;
    blue /= count;
    return red > 150 && red - blue > 20;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5) {
        Display* display = XOpenDisplay(nullptr);
        const double start = nowMs();
        while (display && nowMs() - start < 20000) {
            if (pictureShows(display, std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])))
                return 0;
            usleep(10000);
        }
        return 1;
    }
    if (argc < 6) {
        std::fprintf(stderr, "usage: first_paint x y width height program [arguments...]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_paint: no X display\n");
        return 2;
    }
    if (pictureShows(display, x, y, width, height)) {
        std::fprintf(stderr, "first_paint: the region already shows a picture\n");
        return 2;
    }
    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }
    bool shown = false;
    double wall = 0;
    while (nowMs() - start < 20000) {
        if (pictureShows(display, x, y, width, height)) {
            wall = nowMs() - start;
            shown = true;
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "first_paint: the program ended first\n");
            return 1;
        }
        usleep(2000);
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    if (!shown)
        return 1;
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    std::printf("%.1f %.1f\n", wall, cpu);
    return 0;
}
