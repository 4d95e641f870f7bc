#!/bin/sh
# Runs build/play_cost on a private X server (Xvfb + openbox) whose screen of
# 2560 x 1600 holds the game's window at zoom 2, so that both zooms are shown
# and painted. Run from anywhere after tools/build.sh:
#
#   bench/play_cost.sh [seconds per row]     (default 6)
set -u
cd "$(dirname "$0")/.."
build=${BUILD:-$(pwd)/build}
[ -x "$build/play_cost" ] || { echo "build/play_cost is missing: run tools/build.sh first"; exit 2; }
for tool in Xvfb openbox xprop xmessage xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 2; }
done

work=$(mktemp -d)
cleanup() {
    for pid in ${wm:-} ${xvfb:-}; do { kill "$pid"; wait "$pid"; } 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null & xvfb=$!
for i in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 2; }
export DISPLAY=":$(cat "$work/display")"
export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config PULSE_RUNTIME_PATH=$work/pulse
mkdir -p "$XDG_CONFIG_HOME"
chmod 700 "$work"
openbox >/dev/null 2>&1 & wm=$!
tools/wait-for-wm.sh || exit 1
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
"$build/play_cost" "$@"
