#!/bin/sh
# Starts the real program on a real X server (Xvfb with openbox) with a
# PulseAudio null sink, and checks that it opens its maximised window with the
# menu drawn and plays its music through the sound server.
#   tests/x11_smoke.sh <path to vodnak2>    (run from the repository root)
set -u
program=$1
work=$(mktemp -d)
display=:$((90 + $$ % 100))
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    PULSE_RUNTIME_PATH=$work/pulse pulseaudio --kill 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
export DISPLAY=$display
for i in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & wm=$!
for i in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

export PULSE_RUNTIME_PATH=$work/pulse XDG_RUNTIME_DIR=$work HOME=$work
pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-module-loading=no -n \
    --load="module-null-sink sink_name=smoke" --load="module-native-protocol-unix" >/dev/null 2>&1 \
    || fail "pulseaudio did not start"
pactl set-default-sink smoke >/dev/null 2>&1

unset QT_QPA_PLATFORM SDL_AUDIODRIVER
XDG_CONFIG_HOME=$work/config "$program" >"$work/out" 2>&1 & game=$!
found=""
for i in $(seq 100); do
    if xwininfo -name "--- Vodnak 2 ---" >"$work/win" 2>/dev/null; then found=1; break; fi
    sleep 0.1
done
[ -n "$found" ] || { cat "$work/out"; fail "no window titled --- Vodnak 2 ---"; }
sleep 2
kill -0 "$game" 2>/dev/null || { cat "$work/out"; fail "the game ended by itself"; }
xwininfo -name "--- Vodnak 2 ---" >"$work/win" 2>/dev/null
width=$(sed -n 's/.*Width: //p' "$work/win")
[ "$width" -ge 1200 ] || { cat "$work/out"; fail "the window is not maximised (width $width)"; }
grep -q "no sound device" "$work/out" && fail "no sound through the sound server: $(cat "$work/out")"
pactl list short sink-inputs 2>/dev/null | grep -q . || fail "no sound is playing on the sound server"
import -window root "$work/shot.png" 2>/dev/null || fail "no screenshot"
colour=$(convert "$work/shot.png" -crop 100x100+590+300 -resize 1x1 -format '%[fx:mean]' info:)
awk "BEGIN { exit !($colour > 0.05) }" || fail "the middle of the screen is black: no menu drawn"
echo "PASS: window maximised, menu drawn, music on the sound server"
