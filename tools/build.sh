#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the game and its tests into build/, every compiler warning an error;
# given targets, only those (tools/run.sh builds only the program, vodnak2).
#   tools/build.sh [target...]
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVODNAK2_WERROR=ON >/dev/null
[ $# -eq 0 ] || set -- --target "$@"
cmake --build build -j"$(nproc)" "$@"
