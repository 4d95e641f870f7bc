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
. bench/desktop_bench.sh
start_bench_desktop level_change 2560x1600
"$build/level_change" "$@"
