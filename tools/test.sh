#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up a fresh Debian 12 machine, builds the game and runs every test; then
# builds the tests again with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, build-asan/, with the fuzz targets) and runs them, and every fuzz
# target over its stored corpus; then checks that the code is formatted and
# that every file names its copyright and licence (reuse lint).
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh --tests
tools/build.sh
(cd build && ctest --output-on-failure -j2)
tools/build-asan.sh
(cd build-asan && ctest --output-on-failure -j2)
tools/check-format.sh
reuse lint
