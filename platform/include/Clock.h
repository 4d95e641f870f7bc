// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock behind both game timers and the random seed.
//
// The program runs on the real clock: the timers sleep until they are due, so
// the game sits quietly on the CPU. Tests install a virtual clock (VirtualClock.h
// in platform/testing) and move time on by hand: no test waits real seconds.
#pragma once

// Something that wants to be woken at a given time: the frame and countdown timers.
class ClockSleeper {
public:
    virtual ~ClockSleeper() = default;
    virtual void clockWake() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic milliseconds.
    virtual long long nowMs() = 0;
    // The same monotonic clock in microseconds, for drawing between ticks.
    virtual long long nowUs() { return nowMs() * 1000; }
    // Milliseconds of the wall clock, for seeding the random generator.
    virtual long long wallMs() = 0;
    // Wake the sleeper once, at dueMs or soon after; replaces an earlier request.
    virtual void wakeAt(ClockSleeper* sleeper, long long dueMs) = 0;
    // The same to the microsecond, for the frames of smooth motion; a clock
    // that counts whole milliseconds wakes at the next one.
    virtual void wakeAtUs(ClockSleeper* sleeper, long long dueUs) { wakeAt(sleeper, (dueUs + 999) / 1000); }
    virtual void cancel(ClockSleeper* sleeper) = 0;
    // The sleeper is going away: cancel it and drop what the clock keeps for it.
    virtual void forget(ClockSleeper* sleeper) { cancel(sleeper); }
};

// The clock in force: the real one unless a test installed another.
Clock& TheClock();
// Installs a clock (nullptr goes back to the real one). The caller keeps ownership.
void InstallClock(Clock* clock);
