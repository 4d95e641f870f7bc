# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shell helper for the benchmarks that run a program of build/ on a desktop of
# their own (bench/play_cost.sh, level_change.sh, pad_cost.sh). Source it from
# the repository's root, then:
#
#   start_bench_desktop PROGRAM SCREEN [TOOL...]
#
# checks that build/PROGRAM (or $BUILD/PROGRAM) is built and that the tools
# (Xvfb, openbox and the window manager's helpers, and any TOOL named) are
# there, then starts a private X server with a screen of SCREEN (such as
# 2560x1600) and openbox on it, for the program to run on with Qt's own
# choice of platform and scale. Sets $build. What it starts ends with the
# script.
start_bench_desktop() {
    bench_program=$1
    bench_screen=$2
    shift 2
    build=${BUILD:-$(pwd)/build}
    [ -x "$build/$bench_program" ] || { echo "build/$bench_program is missing: run tools/build.sh first"; exit 2; }
    for tool in Xvfb openbox xprop xmessage xdotool "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 2; }
    done
    . tools/desktop.sh
    trap cleanup EXIT INT TERM
    start_x "$bench_screen"
    start_wm
    unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
}
