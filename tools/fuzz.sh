#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The libFuzzer targets (built by tools/test.sh into build-asan, or by
#   CC=clang CXX=clang++ cmake -S . -B build-asan -DVODNAK2_FUZZ=ON && cmake --build build-asan).
#
#   tools/fuzz.sh SECONDS [TARGET...]   fuzz each target (default: all) for SECONDS;
#                                       new inputs go to build-asan/fuzz-corpus/, faults
#                                       to build-asan/fuzz-faults/
#   tools/fuzz.sh --corpus-only BINARY  run the target once over every input of its
#                                       stored corpus and seeds (what CI does), and
#                                       fail if it leaves anything in $TMPDIR
#
# Each target's inputs: fuzz/corpus/<name>/ (kept in the repository: minimised
# reproducers of the faults found so far) and seeds from tests/data/corpus and img/.
set -e
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-asan}
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

# The folders of inputs for one target.
inputs() {
    name=${1#fuzz_}
    echo fuzz/corpus/$name
    case $name in
    picture_bmp) echo tests/data/corpus/bmp ;;
    picture_ico) echo tests/data/corpus/ico resources ;;
    picture_jpg) echo tests/data/corpus/jpeg img ;;
    picture_gif) echo tests/data/corpus/gif img ;;
    picture_wmf) echo tests/data/corpus/wmf tests/data/corpus/emf ;;
    esac
}

if [ "$1" = "--corpus-only" ]; then
    binary=$2
    files=$(find $(inputs "$(basename "$binary")") -type f ! -name '*.md' | sort)
    # Every input once; libFuzzer stops at the first fault and names the input.
    # The run gets a temporary folder of its own, which it must leave empty.
    # Without XDG_RUNTIME_DIR Qt makes its runtime folder in the temporary
    # one: the run gets a runtime folder of its own beside it.
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/vodnak2-fuzz-runtime-XXXXXX")
    TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/vodnak2-fuzz-run-XXXXXX")
    export TMPDIR XDG_RUNTIME_DIR="$runtime"
    status=0
    "$binary" -timeout=30 -rss_limit_mb=2048 $files || status=$?
    left=$(ls -A "$TMPDIR")
    rm -rf "$TMPDIR" "$runtime"
    if [ -n "$left" ]; then
        echo "$(basename "$binary") left behind in its temporary folder: $left" >&2
        exit 1
    fi
    exit $status
fi

seconds=${1:?usage: tools/fuzz.sh SECONDS [TARGET...]}
shift
targets=${*:-"fuzz_catalogue fuzz_settings fuzz_picture_bmp fuzz_picture_ico fuzz_picture_jpg fuzz_picture_gif fuzz_picture_wmf"}
status=0
for target in $targets; do
    mkdir -p "$BUILD/fuzz-corpus/$target" "$BUILD/fuzz-faults/$target"
    echo "== $target for $seconds s"
    "$BUILD/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$BUILD/fuzz-faults/$target/" \
        "$BUILD/fuzz-corpus/$target" $(inputs "$target") || status=1
done
exit $status
