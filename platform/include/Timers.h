// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's two timers. Both run on the window's thread and sleep between
// ticks; neither ever makes up lost time. Each tick is due one interval after
// the previous tick was due, not after the moment it woke, so a few
// milliseconds of waking late do not add up: the frame timer keeps 20 ticks a
// second. A tick more than a whole interval late (the thread was busy) starts
// the count afresh from the moment it runs. Both keep ticking while a message box
// is open; neither ticks while the error box is open.
#pragma once

#include "Clock.h"
#include "Controls.h"

class TForm;

// A timer belongs to its window and dies with it; a timer destroyed while on
// never ticks again.
class PlatformTimer : public TObject, public ClockSleeper {
public:
    PlatformTimer(TForm* owner, int interval);
    ~PlatformTimer() override;
    PlatformTimer(const PlatformTimer&) = delete;
    PlatformTimer& operator=(const PlatformTimer&) = delete;
    TForm* Owner() const { return owner_; }
    bool Enabled() const { return enabled_; }
    // Switching on starts a whole interval before the first tick.
    void SetEnabled(bool value);
    // Switches off and keeps the time since the last tick; Resume switches on
    // again and goes on from there, so the next tick comes after the rest of
    // its interval. A timer switched on in between starts afresh.
    void Suspend();
    void Resume();
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    void clockWake() override;

protected:
    // One tick; elapsedMs is the time since the last tick (or the switch-on).
    virtual void tick(long long elapsedMs) = 0;

private:
    void sleep();
    TForm* owner_;
    int interval_;
    bool enabled_ = false;
    long long last_ = 0;  // when the last tick was due (or the timer switched on)
    long long held_ = -1; // time since the last tick when suspended; -1 when not
};

// The countdown timer: OnTimer every Interval ms (1000 by default).
class TTimer : public PlatformTimer {
public:
    explicit TTimer(TForm* owner = nullptr) : PlatformTimer(owner, 1000) { }
    TNotifyEvent OnTimer;

protected:
    void tick(long long elapsedMs) override;
};

// The frame timer: once at least Interval ms have passed since its last tick it
// calls OnTimer once, with LagCount = elapsed ms div Interval, at least 1.
class TDXTimer : public PlatformTimer {
public:
    explicit TDXTimer(TForm* owner = nullptr) : PlatformTimer(owner, 50) { }
    std::function<void(TObject* Sender, int LagCount)> OnTimer;

protected:
    void tick(long long elapsedMs) override;
};
