// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound thread's priority against the kernel's real-time limit
// (RLIMIT_RTTIME): a thread the desktop made real-time under a limit too
// short for it goes back to ordinary scheduling, one under no limit becomes
// real-time where the program may make it so, and one under a short limit
// stays ordinary. Each case runs on a thread of its own, as the sound thread
// settles its priority on itself. Making a thread real-time to begin with
// needs the privilege (root's); without it those cases are skipped. The short
// limit (20 ms) is far longer than a case's thread ever runs, so no case
// risks the kernel's signal.
#include "SoundThreadPriority.h"

#include <QtTest>

#include <sched.h>
#include <sys/resource.h>
#include <thread>

namespace {

struct Outcome {
    bool madeRealTime = false; // the thread could be made real-time before settling
    int policy = -1;           // after settling, without SCHED_RESET_ON_FORK
};

// Runs on a new thread: made real-time first when asked (as RealtimeKit would
// have made it), then settled.
Outcome settleOnAThread(bool startRealTime)
{
    Outcome outcome;
    std::thread thread([&] {
        if (startRealTime) {
            sched_param parameter{};
            parameter.sched_priority = 1;
            outcome.madeRealTime = ::sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &parameter) == 0;
            if (!outcome.madeRealTime)
                return;
        }
        SettleSoundThreadPriority();
        outcome.policy = ::sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
    });
    thread.join();
    return outcome;
}

bool mayMakeRealTime()
{
    return settleOnAThread(true).madeRealTime;
}

} // namespace

class SoundPriorityTest : public QObject {
    Q_OBJECT

    rlimit saved_{};

private slots:
    void init() { QVERIFY(::getrlimit(RLIMIT_RTTIME, &saved_) == 0); }
    void cleanup() { ::setrlimit(RLIMIT_RTTIME, &saved_); }

    void theSoundThreadIsRealTimeOnlyWhereTheLimitLetsItLive_data()
    {
        QTest::addColumn<qulonglong>("limitUs"); // 0: none
        QTest::addColumn<bool>("startsRealTime");
        QTest::addColumn<bool>("endsRealTime");
        QTest::newRow("real-time under 20 ms goes back") << 20000ull << true << false;
        QTest::newRow("ordinary under 20 ms stays") << 20000ull << false << false;
        QTest::newRow("real-time under 200 ms stays") << 200000ull << true << true;
        QTest::newRow("ordinary under no limit becomes real-time") << 0ull << false << true;
        QTest::newRow("ordinary under 200 ms becomes real-time") << 200000ull << false << true;
    }

    void theSoundThreadIsRealTimeOnlyWhereTheLimitLetsItLive()
    {
        QFETCH(qulonglong, limitUs);
        QFETCH(bool, startsRealTime);
        QFETCH(bool, endsRealTime);
        if (!mayMakeRealTime())
            QSKIP("this process may not make a thread real-time");
        // The soft limit, which the kernel signals at; the hard one stays, so
        // that the next case may raise the soft one again without privilege.
        const rlimit limit{limitUs ? rlim_t(limitUs) : RLIM_INFINITY, saved_.rlim_max};
        if (::setrlimit(RLIMIT_RTTIME, &limit) != 0)
            QSKIP("this process may not set its real-time limit so");
        const Outcome outcome = settleOnAThread(startsRealTime);
        QVERIFY(!startsRealTime || outcome.madeRealTime);
        QCOMPARE(outcome.policy == SCHED_RR || outcome.policy == SCHED_FIFO, endsRealTime);
        const QString text = QString::fromStdString(SoundThreadPriorityText());
        QVERIFY2(text.startsWith(endsRealTime ? "real-time" : "ordinary"), qPrintable(text));
    }

    void theDesktopIsAskedOnlyWhereTheProgramMayNotRaiseThePriorityItself()
    {
        if (!mayMakeRealTime())
            QSKIP("this process may not make a thread real-time");
        QVERIFY(!AskDesktopForRealTime());
    }
};

QTEST_GUILESS_MAIN(SoundPriorityTest)
#include "test_sound_priority.moc"
