#include "Timers.h"

#include "Application.h"
#include "Form.h"

PlatformTimer::PlatformTimer(TForm* owner, int interval) : owner_(owner), interval_(interval)
{
    if (owner_)
        owner_->addComponent(this);
}

PlatformTimer::~PlatformTimer()
{
    enabled_ = false;
    TheClock().forget(this);
    if (owner_)
        owner_->removeComponent(this);
}

void PlatformTimer::SetEnabled(bool value)
{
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
    last_ = now; // lost time is not made up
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
    if (!OnTimer)
        return;
    const long long lag = elapsedMs / Interval();
    OnTimer(this, lag < 1 ? 1 : static_cast<int>(lag));
}
