#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program with a sound device (a PulseAudio null sink) under the
# kernel's real-time limits of one case. A thread at real-time priority that
# runs longer without blocking than RLIMIT_RTTIME allows is killed with its
# whole process, so:
#   rttime-zero         RLIMIT_RTTIME 0 (as SDL leaves it after asking a desktop
#                       portal with no RealtimeKit behind it): the game lives
#                       and plays, no thread of it real-time
#   rttime-zero-rtprio  the same, though RLIMIT_RTPRIO 3 lets the program raise
#                       its priority itself (an audio user's limits)
#   rtprio              no RLIMIT_RTTIME, RLIMIT_RTPRIO 3 (or, where that limit
#                       cannot be raised, the privilege to set a real-time
#                       priority): the game lives and plays, its sound thread
#                       real-time at priority 3 at most
# A case whose limits this shell cannot set (RLIMIT_RTPRIO above its hard
# limit, without the privilege) is skipped (exit 77).
#   tests/x11_sound_priority.sh <path to vodnak2> <case>    (from the repository root)
. "$(dirname "$0")/../tools/desktop.sh"
program=$1
case=$2
lives=8 # seconds the game must live with its music playing

case "$case" in
rttime-zero) limits="--rttime=0:0" ;;
rttime-zero-rtprio) limits="--rttime=0:0 --rtprio=3:3" ;;
rtprio)
    limits="--rttime=unlimited:unlimited --rtprio=3:3"
    # Without the right to raise the limit, the privilege to set a real-time
    # priority (root's) lets the program do the same.
    prlimit $limits true 2>/dev/null || { chrt -r 1 true 2>/dev/null && limits="--rttime=unlimited:unlimited"; }
    ;;
*) fail "unknown case $case" ;;
esac
# shellcheck disable=SC2086 # the limits are words
prlimit $limits true 2>/dev/null || { echo "SKIP: cannot set $limits here"; exit 77; }

# The game's threads that run at real-time priority: "name class priority".
real_time_threads() {
    ps -L -o comm=,cls=,rtprio= -p "$game" 2>/dev/null | awk '$2 == "RR" || $2 == "FF"'
}
# Whether the sink's monitor hears more than silence within two seconds.
heard() {
    timeout 2 parec --raw --format=s16le --rate=44100 --channels=1 -d smoke.monitor >"$work/heard.raw" 2>/dev/null
    python3 -c 'import array, sys
a = array.array("h", open(sys.argv[1], "rb").read())
sys.exit(0 if a and max(abs(x) for x in a) > 500 else 1)' "$work/heard.raw"
}

start_x 1280x1024
start_wm
start_sound
# shellcheck disable=SC2086
start_game prlimit $limits -- "$program"
wait_game_window
wait_for "$patience" sh -c 'pactl list short sink-inputs | grep -q .' || fail "no sound is playing on the sound server"
grep -q "no sound device" "$work/out" && fail "no sound through the sound server"
case "$case" in
rttime-zero*) grep -Eq "^Max realtime timeout +0 +0 " "/proc/$game/limits" || fail "RLIMIT_RTTIME is not 0 for the game" ;;
esac
seen_real_time=""
elapsed=0
while [ "$elapsed" -lt "$lives" ]; do
    kill -0 "$game" 2>/dev/null || fail "the game was killed $elapsed s after its music started (limits: $limits)"
    threads=$(real_time_threads)
    [ -n "$threads" ] && seen_real_time=$threads
    sleep 1
    elapsed=$((elapsed + 1))
done
heard || fail "the game lives but nothing is heard on the sink"
kill -0 "$game" 2>/dev/null || fail "the game was killed while heard (limits: $limits)"

case "$case" in
rttime-zero*)
    [ -z "$seen_real_time" ] || fail "a thread ran at real-time priority under RLIMIT_RTTIME 0: $seen_real_time"
    echo "PASS: under $limits the game lived $lives s with its music, no thread real-time"
    ;;
rtprio)
    sound_thread=$(echo "$seen_real_time" | grep -i audio | head -n 1)
    [ -n "$sound_thread" ] || fail "the sound thread did not run at real-time priority: $(ps -L -o comm=,cls=,rtprio= -p "$game" | tr '\n' ';')"
    priority=$(echo "$sound_thread" | awk '{ print $3 }')
    [ "$priority" -ge 1 ] && [ "$priority" -le 3 ] || fail "the sound thread runs at real-time priority $priority"
    echo "PASS: under $limits the game lived $lives s with its music, its sound thread real-time: $sound_thread"
    ;;
esac
