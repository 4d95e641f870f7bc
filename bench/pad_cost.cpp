// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What listening for gamepads costs when none is connected: one turn of the
// menu and one of a quick game in play on the real clock, in a shown window,
// with the gamepads started (as the program starts them once the window has
// painted) or not, and the processor time per second of each. Run by
// bench/pad_cost.sh, which takes turns with and without in fresh processes
// and prints the ratios against the goal (at most 3 % more).
//
//   build/pad_cost with|without [seconds per turn]    (default 4)
//
// Prints one line: "menu <ms per second> play <ms per second> start <ms>",
// start being the processor time of StartGamepads, SDL's set-up and its
// first three seconds of looking for pads (the menu's own half second
// included).
#include "CpuTime.h"
#include "GameWindow.h"
#include "Gamepads.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void wait(double seconds)
{
    RunEvents(int(seconds * 1000));
}

// Processor milliseconds per second over a stretch of the event loop.
double cpuPerSecond(double seconds)
{
    const double before = ProcessCpuSeconds();
    wait(seconds);
    return 1000 * (ProcessCpuSeconds() - before) / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const bool with = argc > 1 && std::strcmp(argv[1], "with") == 0;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 4.0;
    if (argc < 2 || (!with && std::strcmp(argv[1], "without") != 0) || !(seconds > 0)) {
        std::fprintf(stderr, "usage: pad_cost with|without [seconds per turn]\n");
        return 2;
    }
    GameWindow shown;
    if (!shown.open("pad_cost", false))
        return 2;
    wait(1.0); // shown and settled

    double start = 0;
    if (with) {
        // SDL is set up at the first poll, then asked for pads for three
        // seconds; after that nothing runs until a device file comes.
        const double before = ProcessCpuSeconds();
        StartGamepads();
        wait(3.5);
        start = 1000 * (ProcessCpuSeconds() - before);
    }
    const double menu = cpuPerSecond(seconds);

    const QuickGame quickGame(500, true);
    wait(0.5); // the whole window repainted for the game is left out
    const double play = cpuPerSecond(seconds);
    std::printf("menu %.3f play %.3f start %.1f\n", menu, play, start);
    return 0;
}
