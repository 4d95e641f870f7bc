#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program under a Wayland compositor (weston's headless back end
# with its desktop shell) through Qt's Wayland platform plugin: the window opens
# maximised with the menu drawn, says at most once that it cannot stay on top,
# and ends when told to.
#   tests/wayland_smoke.sh <path to vodnak2>    (run from the repository root)
. "$(dirname "$0")/../tools/desktop.sh"
program=$1
compositor=""
stop_compositor() {
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
    cleanup
}
trap stop_compositor EXIT

# --debug lets the screenshot client in.
weston --backend=headless-backend.so --use-pixman --socket=vodnak2 --width=1280 --height=1024 \
    --idle-time=0 --debug >"$work/weston.log" 2>&1 &
compositor=$!
wait_for "$patience" test -S "$XDG_RUNTIME_DIR/vodnak2" || { cat "$work/weston.log"; fail "weston did not start"; }
sleep 1

(unset DISPLAY; export WAYLAND_DISPLAY=vodnak2 QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy; exec "$program") \
    >"$work/out" 2>&1 &
game=$!
sleep 3
kill -0 "$game" 2>/dev/null || fail "the game ended by itself"
(cd "$work" && WAYLAND_DISPLAY=vodnak2 timeout $((patience / 10)) weston-screenshooter) >/dev/null 2>&1
shot=$(ls "$work"/wayland-screenshot*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || fail "no screenshot from weston"

colour=$(convert "$shot" -crop 100x100+590+460 -resize 1x1 -format '%[fx:mean]' info:)
awk "BEGIN { exit !($colour > 0.05) }" || fail "the middle of the screen is black: no menu drawn"
# Maximised: the game's black background reaches the left and right edges of the screen.
for x in 10 1269; do # inside the 3-pixel border Qt draws around the window
    edge=$(convert "$shot" -crop "1x1+$x+900" -format '%[fx:mean]' info:)
    awk "BEGIN { exit !($edge < 0.02) }" || fail "the window does not reach the screen edge at x = $x: not maximised"
done
[ "$(grep -c 'on top' "$work/out")" -le 1 ] || fail "the stay-on-top notice came more than once"
kill -TERM "$game"
wait_for "$patience" sh -c "! kill -0 $game" || fail "the game did not end"
game=""
echo "PASS: under weston the window opens maximised with the menu drawn and ends when told"
