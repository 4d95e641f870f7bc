// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The processor time this process has used, all its threads, user and system:
// what a test bounds a piece of work by. A busy machine stretches the
// wall-clock time the work takes, not the processor time it needs.
#pragma once

#include <ctime>

class ProcessorTimer {
public:
    ProcessorTimer() { start(); }
    void start() { started_ = now(); }
    long long elapsedMs() const { return (now() - started_) / 1000000; }

private:
    static long long now()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return (long long)t.tv_sec * 1000000000 + t.tv_nsec;
    }
    long long started_ = 0;
};
