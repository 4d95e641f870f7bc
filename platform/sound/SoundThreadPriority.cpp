// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SoundThreadPriority.h"

#include <linux/capability.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

namespace {

// The sound thread's buffers: the music's is the longer (MusicBufferFrames
// and Frequency in SoundSdl.cpp, which must agree).
constexpr long long MusicBufferFrames = 2048;
constexpr long long Frequency = 44100;
// The kernel counts a real-time thread's time in scheduler ticks: 10 ms at
// the slowest tick rate (100 Hz).
constexpr long long SlowestTickUs = 10000;

// The real-time priority the sound thread asks for itself: any such priority
// runs before every ordinary process; a low one leaves the sound server's own
// threads (PulseAudio's run at 5) ahead of it.
constexpr int AudioThreadPriority = 3;

std::mutex settledMutex;
String settled;

rlimit limitOf(int resource)
{
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0)
        limit.rlim_cur = limit.rlim_max = 0; // unknown: the safe answer
    return limit;
}

bool hasNicePrivilege()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    return (data[CAP_TO_INDEX(CAP_SYS_NICE)].effective & CAP_TO_MASK(CAP_SYS_NICE)) != 0;
}

// The real-time priority the program may give a thread of its own: 0 where
// it may give none.
int ownRealTimePriority()
{
    if (hasNicePrivilege())
        return AudioThreadPriority;
    const rlim_t allowed = limitOf(RLIMIT_RTPRIO).rlim_cur;
    return allowed == RLIM_INFINITY || allowed >= rlim_t(AudioThreadPriority) ? AudioThreadPriority : int(allowed);
}

bool isRealTime(int policy)
{
    policy &= ~SCHED_RESET_ON_FORK;
    return policy == SCHED_RR || policy == SCHED_FIFO;
}

String limitText(rlim_t limit)
{
    return limit == RLIM_INFINITY ? String("none") : std::to_string((unsigned long long)limit) + " us";
}

String describeThisThread(rlim_t limit)
{
    const int policy = ::sched_getscheduler(0);
    if (isRealTime(policy)) {
        sched_param parameter{};
        ::sched_getparam(0, &parameter);
        return String("real-time (") + ((policy & ~SCHED_RESET_ON_FORK) == SCHED_FIFO ? "SCHED_FIFO" : "SCHED_RR")
            + ", priority " + std::to_string(parameter.sched_priority) + "; real-time limit " + limitText(limit) + ")";
    }
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, id_t(::gettid()));
    return "ordinary (nice " + std::to_string(errno == 0 ? nice : 0) + "; real-time limit " + limitText(limit) + ")";
}

} // namespace

rlim_t SoundThreadRealTimeLimitNeeded()
{
    return rlim_t(MusicBufferFrames * 1000000 / Frequency + SlowestTickUs);
}

bool RealTimeLimitAllowsSoundThread(rlim_t softLimit)
{
    return softLimit == RLIM_INFINITY || softLimit >= SoundThreadRealTimeLimitNeeded();
}

bool AskDesktopForRealTime()
{
    return ownRealTimePriority() == 0 && RealTimeLimitAllowsSoundThread(limitOf(RLIMIT_RTTIME).rlim_max);
}

void SettleSoundThreadPriority()
{
    // The limit as it stands now: SDL may have just set it for RealtimeKit.
    const rlim_t limit = limitOf(RLIMIT_RTTIME).rlim_cur;
    const bool allowed = RealTimeLimitAllowsSoundThread(limit);
    const int policy = ::sched_getscheduler(0);
    sched_param parameter{};
    if (isRealTime(policy) && !allowed) {
        // Made real-time by the desktop under a limit that would kill it.
        ::sched_setscheduler(0, SCHED_OTHER | SCHED_RESET_ON_FORK, &parameter);
    } else if (!isRealTime(policy) && allowed) {
        parameter.sched_priority = ownRealTimePriority();
        if (parameter.sched_priority > 0)
            ::sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &parameter);
    }
    const String text = describeThisThread(limit);
    std::lock_guard lock(settledMutex);
    settled = text;
}

String SoundThreadPriorityText()
{
    std::lock_guard lock(settledMutex);
    return settled;
}
