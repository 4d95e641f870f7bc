// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock of the tests: it stands still until a test moves it on.
#pragma once

#include "Clock.h"

#include <map>

// A clock that stands still until advance() moves it. Sleepers that fall due are
// woken in time order, each with the clock reading its due time.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(long long startMs = 1000000) : now_(startMs) { }
    long long nowMs() override { return now_; }
    long long wallMs() override { return now_; }
    void wakeAt(ClockSleeper* sleeper, long long dueMs) override { due_[sleeper] = dueMs; }
    void cancel(ClockSleeper* sleeper) override { due_.erase(sleeper); }

    // Moves time on by ms, waking every sleeper that falls due on the way.
    void advance(long long ms);
    // Whether a sleeper is waiting to be woken.
    bool isWaiting(ClockSleeper* sleeper) const { return due_.count(sleeper) != 0; }

private:
    long long now_;
    std::map<ClockSleeper*, long long> due_;
};
