#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program on a real X server (Xvfb with openbox) with a
# PulseAudio null sink, and checks that it opens its maximised window with the
# game's icon on it from the moment it maps, the menu drawn, and plays its
# music through the sound server.
#   tests/x11_smoke.sh <path to vodnak2> <path to icon_at_map>
# (run from the repository root)
. "$(dirname "$0")/../tools/desktop.sh"
program=$1
icon_at_map=$2

start_x 1280x1024
start_wm
start_sound
# The icon the window maps with is the one it keeps (the toolkit's generic
# icon, replaced a moment later, would fail), and that is the game's own.
"$icon_at_map" "--- Vodnak 2 ---" "$work/icon.pam" 3 $((patience / 10)) >"$work/icon" 2>&1 &
watcher=$!
wait_for "$patience" grep -q watching "$work/icon" || fail "icon_at_map did not start: $(cat "$work/icon")"
start_game "$program"
wait_game_window
wait "$watcher" || fail "the window did not map with the icon it keeps: $(tail -n 1 "$work/icon")"
[ -s "$work/icon.pam" ] || fail "the icon has no 48 x 48 picture: $(tail -n 1 "$work/icon")"
difference=$(compare -metric RMSE resources/vodnak2-48.png "$work/icon.pam" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
awk "BEGIN { exit !($difference < 0.02) }" || fail "the window's icon is not the game's (difference $difference)"
sleep 2
kill -0 "$game" 2>/dev/null || fail "the game ended by itself"
client_geometry "$window"
[ "$W" -ge 1200 ] || fail "the window is not maximised (width $W)"
grep -q "no sound device" "$work/out" && fail "no sound through the sound server"
pactl list short sink-inputs 2>/dev/null | grep -q . || fail "no sound is playing on the sound server"
import -window root "$work/shot.png" 2>/dev/null || fail "no screenshot"
colour=$(convert "$work/shot.png" -crop 100x100+590+300 -resize 1x1 -format '%[fx:mean]' info:)
awk "BEGIN { exit !($colour > 0.05) }" || fail "the middle of the screen is black: no menu drawn"
echo "PASS: window maximised with the game's icon from the first map ($(tail -n 1 "$work/icon"), difference $difference), menu drawn, music on the sound server"
