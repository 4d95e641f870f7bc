#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The game against a bare Qt window, side by side on one private X server
# (Xvfb + openbox), alternating run by run, with a PulseAudio null sink for the
# sound rows. Prints one row per figure: game, bare window, ratio, goal, and
# whether the goal is met. Run from anywhere after tools/build.sh:
#
#   bench/compare.sh [repetitions] [play seconds] [music seconds]
#
# ROWS=start,memory,play,sound picks groups of rows (default all of them).
# Defaults 5, 8 and 30: about six minutes. Each start-up row is the median of
# three starts per repetition (a start takes a second, and one start's processor
# time can stray by a fifth either way on a 2-core virtual machine); the in-play
# rows are the median of the repetitions, each that many seconds of a game in
# level 1 (started with a real click on "Start", quick game ticked); the music
# row records the sink for that many seconds while two busy loops hold both
# cores. The rows against the bare window play with the classic motion
# (--motion=classic, the drawing they were first measured with); one more row
# sets the smooth motion (the default) against it (in the "bare" column there),
# and the frame rows give the intervals between the frames of the smooth motion. Figures are only
# comparable within one run: the ratios are the point.
set -u
# Like every desktop session, the run has a session bus: without one, Qt and
# SDL each fork a helper at start-up to look for it.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$@" 2>/dev/null
fi
rows=${ROWS:-start,memory,play,sound}
wants() { case ",$rows," in *",$1,"*) return 0 ;; esac; return 1; }
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD:-$root/build}
reps=${1:-5}
play=${2:-8}
music=${3:-30}
for program in vodnak2 vodnak2_frame_log bare_window first_paint sound_latency; do
    [ -x "$build/$program" ] || { echo "build/$program is missing: run tools/build.sh first"; exit 2; }
done
for tool in Xvfb openbox pulseaudio pactl parec xdotool xwininfo perf python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 2; }
done

# ---- a private X server, sound server and settings --------------------------
. tools/desktop.sh
busy=""
app=""
stop_all() {
    for pid in $busy $app; do { kill "$pid"; wait "$pid"; } 2>/dev/null; done
    cleanup
}
trap stop_all EXIT INT TERM
start_x 1280x1024
start_wm
printf 'autospawn = no\n' >"$work/client.conf"
export PULSE_CLIENTCONFIG=$work/client.conf
unset QT_QPA_PLATFORM SDL_AUDIODRIVER

start_pulse() {
    unset PULSE_SERVER
    pactl info >/dev/null 2>&1 && return
    start_sound bench
}
stop_pulse() {
    stop_sound
    # With no server to find, the game plays silently.
    export PULSE_SERVER="unix:$work/no-server"
    sleep 0.3
}
# Quick game on, so that a click on "Start" goes straight into play.
settings() {
    printf '[RychlaHra]\r\nHodnota=1\r\n' >"$XDG_CONFIG_HOME/vodnak2/Default.vd2"
}

game="$build/vodnak2"
# The same program with its frame ticks logged (bench/frame_log.cpp), for the in-play rows.
framed="$build/vodnak2_frame_log"
bare="$build/bare_window"
# A part of the screen where the menu picture lies, in the middle of the window.
region="560 470 160 80"

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Waits until the window with the title is on the screen and painted.
wait_window() {
    "$build/first_paint" $region
    xwininfo -name "$1" >"$work/win" 2>/dev/null
    sleep 0.5
}

# CPU milliseconds of a process over the given seconds (all its threads, those
# born and ended meanwhile too).
cpu_over() {
    perf stat -x, -e task-clock -p "$1" -- sleep "$2" 2>&1 | awk -F, '/task-clock/ { print $1 }'
}

# Starts a game (with the options given) and clicks "Start": the button lies
# 176 + 37, 288 + 12 pixels from the menu picture's corner, which is centred
# in the client area.
start_game() {
    settings
    rm -f "$work/frames" "$work/draws"
    VODNAK2_FRAME_LOG=$work/frames VODNAK2_DRAW_LOG=$work/draws "$framed" "$@" >/dev/null 2>&1 & app=$!
    wait_window "--- Vodnak 2 ---"
    x0=$(sed -n 's/.*Absolute upper-left X: *//p' "$work/win")
    y0=$(sed -n 's/.*Absolute upper-left Y: *//p' "$work/win")
    w=$(sed -n 's/.*Width: *//p' "$work/win")
    h=$(sed -n 's/.*Height: *//p' "$work/win")
    xdotool mousemove $((x0 + w / 2 - 340 + 176 + 37)) $((y0 + h / 2 - 210 + 288 + 12)) click 1
    sleep 2
}

start_bare() {
    "$bare" >/dev/null 2>&1 & app=$!
    wait_window "bare window"
    sleep 2
}

stop_app() {
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    app=""
}

if wants start; then
# ---- start-up: exec until the menu is painted, with the sound server running -
start_pulse
: >"$work/start.game"
: >"$work/start.bare"
for i in $(seq $((reps * 3))); do
    rm -f "$XDG_CONFIG_HOME/vodnak2/Default.vd2"
    "$build/first_paint" $region "$game" >>"$work/start.game" 2>/dev/null
    sleep 0.5
    "$build/first_paint" $region "$bare" >>"$work/start.bare" 2>/dev/null
    sleep 0.5
done
start_cpu_game=$(awk '{ print $2 }' "$work/start.game" | median)
start_cpu_bare=$(awk '{ print $2 }' "$work/start.bare" | median)
start_wall_game=$(awk '{ print $1 }' "$work/start.game" | median)
start_wall_bare=$(awk '{ print $1 }' "$work/start.bare" | median)

fi
if wants memory; then
start_pulse
# ---- peak resident memory, idle in the menu after 10 s ----------------------
: >"$work/mem.game"
: >"$work/mem.bare"
for i in $(seq $(( reps < 2 ? reps : 2 ))); do
    rm -f "$XDG_CONFIG_HOME/vodnak2/Default.vd2"
    "$game" >/dev/null 2>&1 & app=$!
    sleep 10
    awk '/VmHWM/ { print $2 / 1024 }' "/proc/$app/status" >>"$work/mem.game"
    stop_app
    "$bare" >/dev/null 2>&1 & app=$!
    sleep 10
    awk '/VmHWM/ { print $2 / 1024 }' "/proc/$app/status" >>"$work/mem.bare"
    stop_app
done
mem_game=$(median <"$work/mem.game")
mem_bare=$(median <"$work/mem.bare")

fi
if wants play; then
# ---- in play: CPU with and without the sound server, frame ticks ------------
: >"$work/play.bare"
: >"$work/play.silent"
: >"$work/play.smooth"
: >"$work/play.sound"
: >"$work/ticks"
: >"$work/draw.gaps"
in_play() { # $1: the file for the game's figure; the rest: the game's options
    figure=$1
    shift
    start_game "$@"
    cpu_over "$app" "$play" >>"$figure"
    [ -s "$work/frames" ] || echo "the game did not start: no frame ticks" >&2
    python3 - "$work/frames" >>"$work/ticks" 2>/dev/null <<'EOF'
import sys
t = [int(line) for line in open(sys.argv[1]) if line.strip()]
t = t[-200:]  # the ticks of the measured seconds and a little before
gaps = sorted((b - a) / 1000 for a, b in zip(t, t[1:]))
if len(t) > 2:
    print((len(t) - 1) / ((t[-1] - t[0]) / 1e6), gaps[len(gaps) // 2], gaps[-1])
EOF
    # The frames of smooth motion in the measured seconds: every interval.
    [ -s "$work/draws" ] && python3 - "$work/draws" "$play" >>"$work/draw.gaps" 2>/dev/null <<'EOF'
import sys
t = [int(line) for line in open(sys.argv[1]) if line.strip()]
t = [x for x in t if x >= t[-1] - float(sys.argv[2]) * 1e6]
for a, b in zip(t, t[1:]):
    print((b - a) / 1000)
EOF
    stop_app
}
for i in $(seq "$reps"); do
    stop_pulse
    in_play "$work/play.silent" --motion=classic
    in_play "$work/play.smooth"
    start_bare
    cpu_over "$app" "$play" >>"$work/play.bare"
    stop_app
    start_pulse
    in_play "$work/play.sound" --motion=classic
done
per_second() { awk -v s="$play" '{ print $1 / s }' "$1" | median; }
play_bare=$(per_second "$work/play.bare")
play_silent=$(per_second "$work/play.silent")
play_sound=$(per_second "$work/play.sound")
play_smooth=$(per_second "$work/play.smooth")
draw_median=$(median <"$work/draw.gaps")
draw_p99=$(sort -n "$work/draw.gaps" | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else { i = int(NR * 0.99 + 0.999); if (i > NR) i = NR; print v[i] } }')
draw_count=$(wc -l <"$work/draw.gaps")
ticks_rate=$(awk '{ print $1 }' "$work/ticks" | median)
ticks_median=$(awk '{ print $2 }' "$work/ticks" | median)
ticks_worst=$(awk '{ print $3 }' "$work/ticks" | sort -n | tail -1)

fi
if wants sound; then
start_pulse
# ---- sound: request to first sample, and the music on a loaded machine ------
latency=$("$build/sound_latency" bench 8 2>/dev/null)
latency_open=$(echo "$latency" | awk '/^open/ { print $2 }')
latency_closed=$(echo "$latency" | awk '/^closed/ { print $2 }')
latency_after_music=$(echo "$latency" | awk '/^after-music/ { print $2 }')
latency_thread=$(echo "$latency" | sed -n 's/^sound-thread //p')

rm -f "$XDG_CONFIG_HOME/vodnak2/Default.vd2"
"$game" >/dev/null 2>&1 & app=$!
wait_window "--- Vodnak 2 ---"
for i in 1 2; do sh -c 'while :; do :; done' & busy="$busy $!"; done
timeout "$music" parec --raw --format=s16le --rate=44100 --channels=1 -d bench.monitor >"$work/music.raw" 2>/dev/null
# The game's sound thread as it played: its name, scheduling class (TS
# ordinary, RR or FF real-time), real-time priority and nice value.
music_thread=$(ps -L -o comm=,cls=,rtprio=,ni= -p "$app" 2>/dev/null | grep -i audio | head -n 1 | tr -s ' ')
for pid in $busy; do { kill "$pid"; wait "$pid"; } 2>/dev/null; done
busy=""
stop_app
gaps=$(python3 - "$work/music.raw" "$root/snd/music.wav" <<'EOF'
import sys, wave, array
# Silent stretches of 10 ms or more: how many the recording has, against how
# many the music file itself holds in the same length of playing.
def silences(samples, rate):
    runs, run = 0, 0
    for s in samples:
        if -2 <= s <= 2:
            run += 1
        else:
            if run >= rate // 100:
                runs += 1
            run = 0
    return runs
rec = array.array('h', open(sys.argv[1], 'rb').read())
first = next((i for i, s in enumerate(rec) if abs(s) > 2), len(rec))
last = len(rec) - next((i for i, s in enumerate(reversed(rec)) if abs(s) > 2), len(rec))
heard = rec[first:last]
w = wave.open(sys.argv[2])
raw = array.array('h', w.readframes(w.getnframes()))
if w.getnchannels() == 2:
    raw = raw[::2]
own = silences(raw, w.getframerate()) * (len(heard) / 44100) / (len(raw) / w.getframerate())
print(max(0, silences(heard, 44100) - round(own)), round(len(heard) / 44100, 1))
EOF
)
stop_pulse
fi

# Figures for Python: a missing one is "nan".
for name in start_cpu_game start_cpu_bare start_wall_game start_wall_bare mem_game mem_bare \
    play_silent play_sound play_bare play_smooth; do
    eval "value=\${$name:-}"
    case "$value" in ''|nan) eval "$name=\"float('nan')\"" ;; esac
done

# ---- the table ----------------------------------------------------------------
echo "vodnak2 against a bare Qt window: $reps repetitions ($((reps * 3)) starts), $play s of play, $music s of music"
python3 - <<EOF
groups = set("$rows".split(","))
rows = [
    ("start", "CPU from exec until the menu is painted (ms)", $start_cpu_game, $start_cpu_bare),
    ("start", "wall time from exec until the menu is painted (ms)", $start_wall_game, $start_wall_bare),
    ("memory", "peak resident memory, idle in the menu after 10 s (MB)", $mem_game, $mem_bare),
    ("play", "CPU in play, classic motion, no sound device (ms per s)", $play_silent, $play_bare),
    ("play", "CPU in play, classic motion, PulseAudio running (ms/s)", $play_sound, $play_bare),
]
print(f"{'figure':58} {'game':>9} {'bare':>9} {'ratio':>7}  goal      result")
for group, name, game, bare in rows:
    if group in groups:
        ratio = game / bare if bare else float('nan')
        print(f"{name:58} {game:9.1f} {bare:9.1f} {ratio:7.2f}  {'<= 1.5x':9} {'pass' if ratio <= 1.5 else 'MISS'}")
def row(name, value, goal, ok):
    print(f"{name:58} {value:>9} {'':>9} {'':>7}  {goal:9} {'pass' if ok else 'MISS'}")
if "play" in groups:
    smooth, classic = $play_smooth, $play_silent
    ratio = smooth / classic if classic else float('nan')
    print(f"{'CPU in play, smooth / classic motion (ms per s)':58} {smooth:9.1f} {classic:9.1f} {ratio:7.2f}  "
          f"{'<= 2.5x':9} {'pass' if ratio <= 2.5 else 'MISS'}")
    median, p99 = float("${draw_median:-nan}"), float("${draw_p99:-nan}")
    row("median frame interval of smooth motion (ms)", f"{median:.2f}", "16.7+-0.5", abs(median - 16.7) <= 0.5)
    row("99th percentile frame interval of smooth motion (ms)", f"{p99:.2f}", "<= 25", p99 <= 25)
    print(f"{'   (${draw_count:-0} frame intervals in play)':58}")
    rate, interval = float("${ticks_rate:-nan}"), float("${ticks_median:-nan}")
    row("frame ticks per second in play", f"{rate:.2f}", "20.0+-0.1", abs(rate - 20) <= 0.1)
    row("median frame interval in play (ms)", f"{interval:.2f}", "50+-0.5", abs(interval - 50) <= 0.5)
    print(f"{'   (worst frame interval in play: ${ticks_worst:-nan} ms)':58}")
if "sound" not in groups:
    raise SystemExit
for name, text in (("sound request to first sample, device open (ms)", "${latency_open:-nan}"),
                   ("sound request to first sample, device closed (ms)", "${latency_closed:-nan}")):
    value = float(text)
    row(name, f"{value:.1f}", "<= 40", value <= 40)
print(f"{'   (a sound right after the music, as where a level begins: ${latency_after_music:-nan} ms)':58}")
gaps, seconds = "${gaps:-nan nan}".split()
row(f"gaps in the music on a loaded machine ({seconds} s heard)", gaps, "0", gaps == "0")
print(f"{'   (the game sound thread as it played: ${music_thread:-not found})':58}")
print(f"{'   (sound_latency sound thread: ${latency_thread:-not reported})':58}")
EOF
