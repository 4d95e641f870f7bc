// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked with the program's own main.cpp into build/vodnak2_frame_log, the game
// that bench/compare.sh measures in play: when VODNAK2_FRAME_LOG names a file,
// every frame tick appends the time it ran, in microseconds. The observer is
// installed before main runs.
#include "FrameTicks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

std::FILE* frameLog = nullptr;

void logFrameTick()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(
        frameLog, "%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    std::fflush(frameLog);
}

[[maybe_unused]] const bool installed = [] {
    const char* path = std::getenv("VODNAK2_FRAME_LOG");
    frameLog = path && *path ? std::fopen(path, "a") : nullptr;
    if (frameLog)
        ObserveFrameTicks(logFrameTick);
    return frameLog != nullptr;
}();

} // namespace
