// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Timers.h"

#include "Application.h"
#include "Form.h"
#include "FrameTicks.h"
#include "Peers.h"

#include <algorithm>

PlatformTimer::PlatformTimer(TForm* owner, int interval) : owner_(owner), interval_(interval)
{
    if (owner_)
        PlatformSide::addComponent(owner_, this);
}

namespace {

FrameTickObserver frameTickObserver = nullptr;

} // namespace

void ObserveFrameTicks(FrameTickObserver observer)
{
    frameTickObserver = observer;
}

PlatformTimer::~PlatformTimer()
{
    enabled_ = false;
    TheClock().forget(this);
    if (owner_)
        PlatformSide::removeComponent(owner_, this);
}

void PlatformTimer::SetEnabled(bool value)
{
    held_ = -1;
    if (value == enabled_)
        return;
    enabled_ = value;
    if (value) {
        last_ = TheClock().nowMs();
        sleep();
    } else {
        TheClock().cancel(this);
    }
}

void PlatformTimer::Suspend()
{
    if (!enabled_)
        return;
    const long long held = std::clamp(TheClock().nowMs() - last_, 0LL, static_cast<long long>(interval_));
    SetEnabled(false);
    held_ = held;
}

void PlatformTimer::Resume()
{
    if (held_ < 0 || enabled_)
        return;
    const long long held = held_;
    SetEnabled(true);
    last_ = TheClock().nowMs() - held;
    sleep();
}

void PlatformTimer::SetInterval(int ms)
{
    interval_ = ms > 0 ? ms : 1;
    if (enabled_)
        sleep();
}

void PlatformTimer::sleep()
{
    TheClock().wakeAt(this, last_ + interval_);
}

void PlatformTimer::clockWake()
{
    if (!enabled_)
        return;
    const long long now = TheClock().nowMs();
    const long long elapsed = now - last_;
    if (elapsed < interval_) { // woken early: sleep on
        sleep();
        return;
    }
    // The next tick is due one interval after this one was due; when that
    // moment has passed too, the thread was busy: start afresh from now, so
    // that lost time is never made up with extra ticks.
    last_ += interval_;
    if (last_ + interval_ <= now)
        last_ = now;
    sleep();
    if (Application && Application->ErrorBoxOpen())
        return; // no tick behind the error box
    Application->Dispatch(this, [this, elapsed] { tick(elapsed); });
}

void TTimer::tick(long long)
{
    if (OnTimer)
        OnTimer(this);
}

void TDXTimer::tick(long long elapsedMs)
{
    if (frameTickObserver)
        frameTickObserver();
    if (!OnTimer)
        return;
    // The sprites the tick moves a step are drawn sliding there over the
    // interval, also when the handler ends in an error.
    FormMotion* motion = Owner() ? PlatformSide::peer(Owner())->motion.get() : nullptr;
    struct TickEnd {
        FormMotion* motion;
        int interval;
        ~TickEnd()
        {
            if (motion)
                motion->tickEnd(interval);
        }
    } tickEnd{motion, Interval()};
    if (motion)
        motion->tickBegin();
    const long long lag = elapsedMs / Interval();
    OnTimer(this, lag < 1 ? 1 : static_cast<int>(lag));
}
