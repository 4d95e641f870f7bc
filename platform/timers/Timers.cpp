#include "Timers.h"

#include "Application.h"
#include "Form.h"
#include "Peers.h"

PlatformTimer::PlatformTimer(TForm* owner, int interval) : owner_(owner), interval_(interval)
{
    if (owner_)
        owner_->addComponent(this);
}

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// For the frame-rate benchmark (bench/compare.sh) only: when VODNAK2_FRAME_LOG
// names a file, every frame tick appends the time it ran, in microseconds.
void logFrameTick()
{
    static std::FILE* log = [] {
        const char* path = std::getenv("VODNAK2_FRAME_LOG");
        return path && *path ? std::fopen(path, "a") : nullptr;
    }();
    if (!log)
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(
        log, "%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    std::fflush(log);
}

} // namespace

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
    logFrameTick();
    if (!OnTimer)
        return;
    // The sprites the tick moves a step are drawn sliding there over the
    // interval, also when the handler ends in an error.
    FormMotion* motion = Owner() ? Owner()->Peer()->motion.get() : nullptr;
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
