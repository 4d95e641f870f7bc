// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked with the program's own main.cpp into build/vodnak2_frame_log, the game
// that bench/compare.sh measures in play: when VODNAK2_FRAME_LOG names a file,
// every frame tick appends the time it ran, in microseconds; when
// VODNAK2_DRAW_LOG does, every frame smooth motion draws between the ticks. The observer is
// installed before main runs.
#include "FrameTicks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

std::FILE* frameLog = nullptr;
std::FILE* drawLog = nullptr;

void logNow(std::FILE* log)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(
        log, "%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    std::fflush(log);
}

std::FILE* openLog(const char* variable)
{
    const char* path = std::getenv(variable);
    return path && *path ? std::fopen(path, "a") : nullptr;
}

[[maybe_unused]] const bool installed = [] {
    frameLog = openLog("VODNAK2_FRAME_LOG");
    if (frameLog)
        ObserveFrameTicks([] { logNow(frameLog); });
    drawLog = openLog("VODNAK2_DRAW_LOG");
    if (drawLog)
        ObserveDrawnFrames([] { logNow(drawLog); });
    return frameLog != nullptr || drawLog != nullptr;
}();

} // namespace
