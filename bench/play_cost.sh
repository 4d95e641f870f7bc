#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs build/play_cost on a private X server (Xvfb + openbox) whose screen of
# 2560 x 1600 holds the game's window at zoom 2, so that both zooms are shown
# and painted. Run from anywhere after tools/build.sh:
#
#   bench/play_cost.sh [seconds per row]     (default 8)
set -u
cd "$(dirname "$0")/.."
. bench/desktop_bench.sh
start_bench_desktop play_cost 2560x1600
"$build/play_cost" "$@"
