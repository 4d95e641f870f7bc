// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame and countdown timers on the virtual clock, message and error boxes,
// and the error path through nested handlers.
#include "Application.h"
#include "Clock.h"
#include "Exception.h"
#include "Form.h"
#include "Timers.h"
#include "VirtualClock.h"

#include <QTest>

namespace {

// Takes the place of the real boxes. A box closes at once unless whileOpen is set, which then runs
// as if the box were still on screen. Both lists get one entry per box, so the same index means
// the same box.
struct Boxes : DialogSeam {
    std::vector<std::pair<bool, String>> shown; // (error, text)
    std::vector<String> titles;
    std::function<void()> whileOpen;
    void message(const String& title, const String& text) override { open(false, title, text); }
    void error(const String& title, const String& text) override { open(true, title, text); }
    void open(bool error, const String& title, const String& text)
    {
        // Recorded before whileOpen runs, so a box opened from inside it is listed after this one.
        shown.emplace_back(error, text);
        titles.push_back(title);
        if (whileOpen)
            whileOpen();
    }
};

// A frame timer, switched on, that keeps when each tick ran and its lag.
struct LoggedFrameTimer {
    TDXTimer timer;
    std::vector<long long> at;
    std::vector<int> lags;
    // The handler keeps this and a reference to the clock, so the object must not be copied or
    // moved and the clock must outlive it. The first interval counts from the construction,
    // because the timer is switched on here.
    explicit LoggedFrameTimer(Clock& clock)
    {
        timer.OnTimer = [this, &clock](TObject*, int lag) {
            at.push_back(clock.nowMs());
            lags.push_back(lag);
        };
        timer.SetEnabled(true);
    }
};

} // namespace

class TimersTest : public QObject {
    Q_OBJECT

    VirtualClock* clock = nullptr;
    Boxes* boxes = nullptr;

private slots:
    // Qt Test calls init before and cleanup after each test function, so each one starts with a
    // new clock and empty box lists.
    void init()
    {
        clock = new VirtualClock();
        boxes = new Boxes();
        InstallClock(clock);
        InstallDialogSeam(boxes);
        Application->SetTitle("--- Vodnak 2 ---");
    }

    void cleanup()
    {
        // Both are uninstalled before they are deleted, so that nothing installed points to freed
        // memory.
        InstallDialogSeam(nullptr);
        InstallClock(nullptr);
        delete boxes;
        delete clock;
    }

    void aWindowDestroyedWithItsTimersOnTakesThemAlongAndCallsNoHandler()
    {
        auto* form = new TForm();
        auto* frame = new TDXTimer(form);
        auto* countdown = new TTimer(form);
        int calls = 0;
        frame->OnTimer = [&](TObject*, int) { ++calls; };
        countdown->OnTimer = [&](TObject*) { ++calls; };
        frame->SetEnabled(true);
        countdown->SetEnabled(true);
        clock->advance(1000);
        // In 1000 ms come 20 frame ticks at the default 50 ms and one countdown tick, 21 calls
        // together.
        QCOMPARE(calls, 21);
        delete form;
        clock->advance(5000);
        QCOMPARE(calls, 21);

        // The same on the real clock, whose Qt timers would call into freed timers.
        InstallClock(nullptr);
        form = new TForm();
        frame = new TDXTimer(form);
        countdown = new TTimer(form);
        frame->OnTimer = [&](TObject*, int) { ++calls; };
        countdown->OnTimer = [&](TObject*) { ++calls; };
        // With intervals of 1 ms, a timer that survived the delete would fire during the 30 ms in
        // which qWait runs the event loop, and the count would leave 21.
        frame->SetInterval(1);
        countdown->SetInterval(1);
        frame->SetEnabled(true);
        countdown->SetEnabled(true);
        delete form;
        QTest::qWait(30);
        QCOMPARE(calls, 21);
        InstallClock(clock);
    }

    void theFrameTimerTicksEveryIntervalWithALagCountOfOne()
    {
        TDXTimer timer;
        std::vector<int> lags;
        timer.OnTimer = [&](TObject*, int lag) { lags.push_back(lag); };
        timer.SetEnabled(true);
        clock->advance(49);
        QVERIFY(lags.empty());
        clock->advance(1);
        QCOMPARE(lags, std::vector<int>{1});
        // Ticks at 50, 100 and so on up to 550 make 11.
        clock->advance(500);
        QCOMPARE(lags.size(), size_t(11));
    }

    void aLateFrameTickCountsTheLostIntervalsAndDoesNotMakeThemUp()
    {
        LoggedFrameTimer ticks(*clock);
        const long long start = clock->nowMs();
        // The thread is busy for 170 ms: the tick comes late, once.
        clock->wakeAt(&ticks.timer, start + 170);
        clock->advance(170);
        // 170 ms hold three whole intervals of 50, so the single tick reports 3. The next one
        // comes 50 ms after it, at 220, not at 200 where the old schedule would have had it.
        QCOMPARE(ticks.lags, std::vector<int>{3});
        clock->advance(50);
        QCOMPARE(ticks.lags, (std::vector<int>{3, 1}));
        QCOMPARE(ticks.at.back() - ticks.at.front(), 50LL);
    }

    // A tick late by less than an interval keeps the schedule: after 53 the next comes at 100, not
    // at 103. Up to 500 that makes ten ticks: 53, 100, 150 and so on.
    void aTickThatWakesLateDoesNotMoveTheNextOne()
    {
        LoggedFrameTimer ticks(*clock);
        const long long start = clock->nowMs();
        clock->wakeAt(&ticks.timer, start + 53); // the thread wakes 3 ms late
        clock->advance(53);
        clock->advance(46);
        QCOMPARE(ticks.at, std::vector<long long>{start + 53});
        clock->advance(1);
        clock->advance(400);
        QCOMPARE(ticks.at.size(), size_t(10));
        QCOMPARE(ticks.at[1], start + 100);
        QCOMPARE(ticks.at.back(), start + 500);
        QCOMPARE(ticks.lags, std::vector<int>(10, 1));
    }

    // The lag counts from the tick before: 180 - 50 = 130 ms hold two whole intervals, so it is 2.
    // The schedule then restarts at 180, so 200 passes without a tick and the next one comes at
    // 230.
    void aStallGivesOneTickWithItsLagAndStartsAfresh()
    {
        LoggedFrameTimer ticks(*clock);
        const long long start = clock->nowMs();
        clock->advance(50);
        clock->wakeAt(&ticks.timer, start + 180); // busy for 130 ms after the first tick
        clock->advance(130);
        QCOMPARE(ticks.lags, (std::vector<int>{1, 2}));
        clock->advance(49); // no tick to catch up, the next one a whole interval on
        QCOMPARE(ticks.lags.size(), size_t(2));
        clock->advance(1);
        QCOMPARE(ticks.at, (std::vector<long long>{start + 50, start + 180, start + 230}));
        QCOMPARE(ticks.lags.back(), 1);
    }

    void theCountdownTicksOnceASecondAndStopsWhenSwitchedOff()
    {
        TTimer timer;
        int ticks = 0;
        timer.OnTimer = [&](TObject*) { ++ticks; };
        QCOMPARE(timer.Interval(), 1000);
        timer.SetEnabled(true);
        clock->advance(2999);
        QCOMPARE(ticks, 2);
        // Switching off drops the 999 ms already run. If they were kept, a tick would come 1 ms
        // after the timer is switched on again.
        timer.SetEnabled(false);
        clock->advance(5000);
        QCOMPARE(ticks, 2);
        timer.SetEnabled(true); // counts a whole interval from the switch-on
        clock->advance(999);
        QCOMPARE(ticks, 2);
        clock->advance(1);
        QCOMPARE(ticks, 3);
    }

    // Suspended and resumed, a timer goes on with the part of its interval
    // still to run; switched on in between, it starts afresh.
    void aSuspendedTimerResumesWithTheRestOfItsInterval()
    {
        TTimer timer;
        int ticks = 0;
        timer.OnTimer = [&](TObject*) { ++ticks; };
        timer.SetEnabled(true);
        clock->advance(1700); // one tick, 700 ms into the second
        // 300 ms of the interval are left and are kept; the 5000 ms that pass while suspended do
        // not count towards it.
        timer.Suspend();
        QVERIFY(!timer.Enabled());
        clock->advance(5000);
        QCOMPARE(ticks, 1);
        timer.Resume();
        QVERIFY(timer.Enabled());
        clock->advance(299);
        QCOMPARE(ticks, 1);
        clock->advance(1);
        QCOMPARE(ticks, 2);
        // The shortened interval applies once; from here on the timer needs its full 1000 ms
        // again.
        clock->advance(1000);
        QCOMPARE(ticks, 3);

        timer.Resume(); // not suspended: nothing changes
        clock->advance(999);
        QCOMPARE(ticks, 3);
        // Suspended with 1 ms left to run. If the Resume below brought that rest back, the tick
        // would come within the next 999 ms.
        timer.Suspend();
        timer.SetEnabled(true); // switched on: a whole interval, the held time gone
        timer.Resume();
        clock->advance(999);
        QCOMPARE(ticks, 3);
        clock->advance(1);
        QCOMPARE(ticks, 4);
        timer.SetEnabled(false);
        timer.Resume(); // switched off, not suspended: stays off
        QVERIFY(!timer.Enabled());
    }

    void timersKeepTickingWhileAMessageBoxIsOpen()
    {
        TDXTimer frame;
        int ticks = 0;
        frame.OnTimer = [&](TObject*, int) { ++ticks; };
        frame.SetEnabled(true);
        // The clock moves while ShowMessage has not yet returned, so the ticks run inside the open
        // box: 200 / 50 = 4. The message text arrives unchanged, without the full stop that errors
        // get.
        boxes->whileOpen = [&] { clock->advance(200); };
        ShowMessage("Ahoj\rsvete");
        QCOMPARE(ticks, 4);
        QCOMPARE(boxes->shown.front().second, String("Ahoj\rsvete"));
        QCOMPARE(boxes->titles.front(), String("--- Vodnak 2 ---"));
    }

    void noTickRunsWhileTheErrorBoxIsOpen()
    {
        TDXTimer frame;
        TTimer countdown;
        int ticks = 0;
        frame.OnTimer = [&](TObject*, int) { ++ticks; };
        countdown.OnTimer = [&](TObject*) { ++ticks; };
        frame.SetEnabled(true);
        countdown.SetEnabled(true);
        // Running timers would give 60 frame ticks and 3 countdown ticks in these 3000 ms. They
        // are not made up afterwards: 50 ms after the box closes, just the frame timer has ticked,
        // once.
        boxes->whileOpen = [&] { clock->advance(3000); };
        Application->ShowException("Cannot open file x.jpg");
        QCOMPARE(ticks, 0);
        boxes->whileOpen = nullptr;
        clock->advance(50);
        QCOMPARE(ticks, 1);
    }

    // The exception leaves inner and outer at once, so "outer after inner" is not recorded, and
    // Dispatch catches it and shows it as an error. The full stop is added just when the text does
    // not already end in one.
    void anErrorEndsTheHandlerAndItsCallersAndIsShownWithAFullStop()
    {
        std::vector<String> steps;
        auto inner = [&] {
            steps.push_back("inner");
            throw Exception("Unable to write to Default.vd2");
        };
        auto outer = [&] {
            steps.push_back("outer");
            inner();
            steps.push_back("outer after inner");
        };
        Application->Dispatch(nullptr, outer);
        QCOMPARE(steps, (std::vector<String>{"outer", "inner"}));
        QCOMPARE(boxes->shown.size(), size_t(1));
        QVERIFY(boxes->shown[0].first);
        QCOMPARE(boxes->shown[0].second, String("Unable to write to Default.vd2."));
        Application->ShowException("Already ends.");
        QCOMPARE(boxes->shown[1].second, String("Already ends."));
    }

    // The exception is caught around each handler call, so it neither breaks off the clock's
    // advance nor switches the timer off: 100 ms give two ticks and two error boxes.
    void aTimerHandlerThatRaisesShowsTheErrorAndTheTimerGoesOn()
    {
        TDXTimer frame;
        int ticks = 0;
        frame.OnTimer = [&](TObject*, int) {
            ++ticks;
            throw Exception("'x' is not a valid integer value");
        };
        frame.SetEnabled(true);
        clock->advance(100);
        QCOMPARE(ticks, 2);
        QCOMPARE(boxes->shown.size(), size_t(2));
        QCOMPARE(boxes->shown[0].second, String("'x' is not a valid integer value."));
    }
};

QTEST_MAIN(TimersTest)
#include "test_timers.moc"
