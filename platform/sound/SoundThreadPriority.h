// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The priority of SDL's sound thread. Real-time priority keeps it ahead of
// every busy ordinary process, but the kernel kills a real-time thread that
// runs longer without blocking than the process's real-time limit
// (RLIMIT_RTTIME) allows; a limit of 0 kills it within a scheduler tick or
// two. So the sound thread runs real-time only where that limit, as it stands
// once SDL has started the thread, is none or far above what the thread uses
// between two buffers.
#pragma once

#include "Strings.h"

#include <sys/resource.h>

// The smallest real-time limit (soft RLIMIT_RTTIME, microseconds) under which
// the sound thread may run real-time: one period of the music's buffer (the
// most processor time the thread can use between two blocking calls and still
// keep up, about 46 ms) and one scheduler tick at the slowest rate (10 ms), as
// the kernel counts the time in whole ticks. RealtimeKit's usual limit, which
// SDL sets to 100 ms, allows it.
rlim_t SoundThreadRealTimeLimitNeeded();

// Whether a process whose soft real-time limit is this may have the sound
// thread run real-time (RLIM_INFINITY: no limit).
bool RealTimeLimitAllowsSoundThread(rlim_t softLimit);

// Whether SDL should ask the desktop (RealtimeKit, or the desktop portal in
// front of it) to make its sound thread real-time. Not where the program may
// raise the thread's priority itself (a real-time priority limit above 0, as
// audio users have, or the privilege): SDL's way there first sets the
// process's real-time limit to what the desktop says, which a portal without
// RealtimeKit behind it says is 0. Nor where the hard limit in force is too
// low for a real-time thread, since SDL could not raise it.
bool AskDesktopForRealTime();

// Runs on the sound thread once SDL has set its priority: leaves a real-time
// thread real-time only under a limit that allows it (and puts it back to
// ordinary scheduling otherwise), and makes an ordinary one real-time where
// the limit allows it and the program may. Remembers what the thread got.
void SettleSoundThreadPriority();

// What the sound thread last settled on, for benchmarks and tests: for
// example "real-time (SCHED_RR, priority 3)" or "ordinary (nice -20;
// real-time limit 0 us)"; empty before any sound thread ran.
String SoundThreadPriorityText();
