// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
