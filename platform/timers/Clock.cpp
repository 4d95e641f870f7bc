#include "Clock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace {

// The real clock: one precise single-shot Qt timer per sleeper, so the thread
// sleeps in the event loop until the next tick is due.
class RealClock : public Clock {
public:
    RealClock() { elapsed_.start(); }
    long long nowMs() override { return elapsed_.elapsed(); }
    long long nowUs() override { return elapsed_.nsecsElapsed() / 1000; }
    long long wallMs() override { return QDateTime::currentMSecsSinceEpoch(); }

    void wakeAt(ClockSleeper* sleeper, long long dueMs) override
    {
        auto& timer = timers_[sleeper];
        if (!timer) {
            timer = std::make_unique<QTimer>();
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer.get(), &QTimer::timeout, [sleeper] { sleeper->clockWake(); });
        }
        const long long wait = dueMs - nowMs();
        timer->start(static_cast<int>(wait < 0 ? 0 : wait));
    }

    void cancel(ClockSleeper* sleeper) override
    {
        auto it = timers_.find(sleeper);
        if (it != timers_.end())
            it->second->stop();
    }

    void forget(ClockSleeper* sleeper) override
    {
        auto it = timers_.find(sleeper);
        if (it == timers_.end())
            return;
        it->second->stop();
        // It may be the timer whose tick is running now: delete it afterwards.
        it->second.release()->deleteLater();
        timers_.erase(it);
    }

private:
    QElapsedTimer elapsed_;
    std::map<ClockSleeper*, std::unique_ptr<QTimer>> timers_;
};

Clock* installed = nullptr;

} // namespace

Clock& TheClock()
{
    if (installed)
        return *installed;
    static RealClock real;
    return real;
}

void InstallClock(Clock* clock)
{
    installed = clock;
}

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
