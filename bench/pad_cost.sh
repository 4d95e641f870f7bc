#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What listening for gamepads costs with none connected, in the menu and in
# play: build/pad_cost in fresh processes on a private X server (Xvfb +
# openbox), turns with and without the gamepads taking turns so that the
# machine's other work falls on both alike. Prints the processor time per
# second of each, the ratios and the goal: at most 3 % more than without.
#
#   bench/pad_cost.sh [turns] [seconds per turn]     (default 6 and 4)
set -u
cd "$(dirname "$0")/.."
turns=${1:-6}
seconds=${2:-4}
. bench/desktop_bench.sh
start_bench_desktop pad_cost 1280x1024 awk
results=$(mktemp)
turn=0
while [ "$turn" -lt "$turns" ]; do
    for mode in without with; do
        line=$("$build/pad_cost" "$mode" "$seconds") || { echo "pad_cost $mode failed"; exit 1; }
        echo "$mode $line" >>"$results"
    done
    turn=$((turn + 1))
done
awk -v turns="$turns" -v seconds="$seconds" '
    { menu[$1] += $3; play[$1] += $5; if ($1 == "with") start += $7 }
    END {
        printf "no pad connected, %d turns of %g s each, menu then a quick game in play\n", turns, seconds
        printf "menu:  %.3f ms per second without, %.3f with\n", menu["without"] / turns, menu["with"] / turns
        printf "play:  %.3f ms per second without, %.3f with\n", play["without"] / turns, play["with"] / turns
        printf "start: %.1f ms of processor time once: SDL loaded, set up, asked for pads for 3 s\n", start / turns
        # A menu that costs next to nothing is measured to a tenth of a
        # millisecond per second, the clock tick of the process accounting.
        for (i = 0; i < 2; ++i) {
            name = i ? "play" : "menu"
            base = i ? play["without"] : menu["without"]
            more = i ? play["with"] : menu["with"]
            ratio = base > 0 ? more / base : 1
            ok = ratio <= 1.03 || (more - base) / turns <= 0.1
            printf "CPU with / without, %s:  %.3f   (goal at most 1.03)   %s\n", name, ratio, ok ? "pass" : "MISS"
        }
    }' "$results"
rm -f "$results"
