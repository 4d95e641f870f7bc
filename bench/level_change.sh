#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs build/level_change on a private X server (Xvfb + openbox) whose screen of
# 2560 x 1600 holds the game's window at zoom 2, so that both zooms are shown
# and painted. Run from anywhere after tools/build.sh:
#
#   bench/level_change.sh [games per row]     (default 3)
set -u
cd "$(dirname "$0")/.."
build=${BUILD:-$(pwd)/build}
[ -x "$build/level_change" ] || { echo "build/level_change is missing: run tools/build.sh first"; exit 2; }
for tool in Xvfb openbox xprop xmessage xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 2; }
done

. tools/desktop.sh
trap cleanup EXIT INT TERM
start_x 2560x1600
start_wm
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
"$build/level_change" "$@"
