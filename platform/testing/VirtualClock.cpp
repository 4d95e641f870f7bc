// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VirtualClock.h"

void VirtualClock::advance(long long ms)
{
    const long long target = now_ + ms;
    for (;;) {
        ClockSleeper* next = nullptr;
        long long nextDue = target + 1;
        for (const auto& [sleeper, due] : due_) {
            if (due < nextDue) {
                next = sleeper;
                nextDue = due;
            }
        }
        if (!next)
            break;
        if (nextDue > now_)
            now_ = nextDue;
        due_.erase(next);
        next->clockWake();
    }
    // A sleeper woken on the way may have moved time on further itself.
    if (now_ < target)
        now_ = target;
}
