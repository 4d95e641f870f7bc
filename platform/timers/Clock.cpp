// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Clock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <sys/timerfd.h>
#include <unistd.h>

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

    // A Linux timer file wakes the event loop to the microsecond, where Qt's
    // timers count whole milliseconds.
    void wakeAtUs(ClockSleeper* sleeper, long long dueUs) override
    {
        auto& fine = fineTimers_[sleeper];
        if (!fine) {
            const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
            if (fd < 0) {
                fineTimers_.erase(sleeper);
                Clock::wakeAtUs(sleeper, dueUs);
                return;
            }
            fine = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            QObject::connect(fine.get(), &QSocketNotifier::activated, [sleeper, fd] {
                uint64_t expirations = 0;
                if (::read(fd, &expirations, sizeof expirations) > 0)
                    sleeper->clockWake();
            });
        }
        const long long wait = std::max(dueUs - nowUs(), 1LL);
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(wait / 1000000);
        when.it_value.tv_nsec = static_cast<long>(wait % 1000000 * 1000);
        ::timerfd_settime(static_cast<int>(fine->socket()), 0, &when, nullptr);
    }

    void cancel(ClockSleeper* sleeper) override
    {
        auto it = timers_.find(sleeper);
        if (it != timers_.end())
            it->second->stop();
        auto fine = fineTimers_.find(sleeper);
        if (fine != fineTimers_.end()) {
            const itimerspec never{};
            ::timerfd_settime(static_cast<int>(fine->second->socket()), 0, &never, nullptr);
        }
    }

    void forget(ClockSleeper* sleeper) override
    {
        cancel(sleeper);
        auto fine = fineTimers_.find(sleeper);
        if (fine != fineTimers_.end()) {
            const int fd = static_cast<int>(fine->second->socket());
            fine->second->setEnabled(false);
            // It may be the notifier whose wake is running now: delete it afterwards.
            QObject::connect(fine->second.get(), &QObject::destroyed, [fd] { ::close(fd); });
            fine->second.release()->deleteLater();
            fineTimers_.erase(fine);
        }
        auto it = timers_.find(sleeper);
        if (it == timers_.end())
            return;
        // It may be the timer whose tick is running now: delete it afterwards.
        it->second.release()->deleteLater();
        timers_.erase(it);
    }

private:
    QElapsedTimer elapsed_;
    std::map<ClockSleeper*, std::unique_ptr<QTimer>> timers_;
    std::map<ClockSleeper*, std::unique_ptr<QSocketNotifier>> fineTimers_;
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
