// The clock behind both game timers and the random seed.
//
// The program runs on the real clock: the timers sleep until they are due, so
// the game sits quietly on the CPU. Tests install a VirtualClock and move time
// on by hand: no test waits real seconds.
#pragma once

#include <map>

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
