// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the frame timer on the real clock for a while and prints how regular its
// ticks are and how much processor time the waiting costs.
//
//   build/frame_timer [seconds]     (default 5)
#include "Application.h"
#include "CpuTime.h"
#include "Timers.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Lets a TDXTimer tick in a Qt event loop for the requested time, while its handler stores the
// interval since the previous tick and the reported lag. Once the loop quits, the stored samples
// and the processor time used are reduced to the printed figures. Without a single tick it exits
// with 1, since the statistics below need at least one sample.
int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    // Must precede QApplication, which picks its platform plugin on construction; no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    using Clock = std::chrono::steady_clock;
    std::vector<double> intervals;
    std::vector<int> lags;
    Clock::time_point last = Clock::now();
    TDXTimer timer;
    timer.OnTimer = [&](TObject*, int lag) {
        const Clock::time_point now = Clock::now();
        intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        lags.push_back(lag);
        last = now;
    };

    const double cpuBefore = ProcessCpuSeconds();
    const Clock::time_point start = Clock::now();
    // Restarted here so that the first interval runs from enabling the timer, without the set-up
    // before it.
    last = start;
    timer.SetEnabled(true);
    QTimer::singleShot(int(seconds * 1000), &app, &QApplication::quit);
    app.exec();
    timer.SetEnabled(false);
    // The measured span, not the requested one, is the divisor for the rates below.
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = ProcessCpuSeconds() - cpuBefore;

    if (intervals.empty()) {
        std::puts("no ticks");
        return 1;
    }
    std::vector<double> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    const long lagged = std::count_if(lags.begin(), lags.end(), [](int lag) { return lag > 1; });
    std::printf("frame timer, interval %d ms, %.1f s\n", timer.Interval(), wall);
    std::printf("ticks:            %zu (%.1f per second)\n", intervals.size(), double(intervals.size()) / wall);
    // For an even count this is the upper of the two middle values: of four, the third.
    std::printf("median interval:  %.2f ms\n", sorted[sorted.size() / 2]);
    std::printf("worst interval:   %.2f ms\n", sorted.back());
    std::printf("ticks with lag>1: %ld\n", lagged);
    // For example, 0.01 s of processor time over 5 s gives 2 ms per second, or 0.2 %.
    std::printf(
        "CPU time:         %.2f ms per second (%.3f %% of one core)\n", 1000.0 * cpu / wall, 100.0 * cpu / wall);
    return 0;
}
