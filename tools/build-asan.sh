#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the test programs and the fuzz targets with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (clang; a lean debug build at -O1:
# no program, no benchmarks).
set -e
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DVODNAK2_FUZZ=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
