#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program on a real X server (Xvfb with openbox) with a
# PulseAudio null sink, and checks that it opens its maximised window with the
# menu drawn and plays its music through the sound server.
#   tests/x11_smoke.sh <path to vodnak2>    (run from the repository root)
. "$(dirname "$0")/../tools/desktop.sh"
program=$1

start_x 1280x1024
start_wm
start_sound
start_game "$program"
wait_game_window
sleep 2
kill -0 "$game" 2>/dev/null || fail "the game ended by itself"
client_geometry "$window"
[ "$W" -ge 1200 ] || fail "the window is not maximised (width $W)"
grep -q "no sound device" "$work/out" && fail "no sound through the sound server"
pactl list short sink-inputs 2>/dev/null | grep -q . || fail "no sound is playing on the sound server"
import -window root "$work/shot.png" 2>/dev/null || fail "no screenshot"
colour=$(convert "$work/shot.png" -crop 100x100+590+300 -resize 1x1 -format '%[fx:mean]' info:)
awk "BEGIN { exit !($colour > 0.05) }" || fail "the middle of the screen is black: no menu drawn"
echo "PASS: window maximised, menu drawn, music on the sound server"
