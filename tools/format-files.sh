#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Lists the game's C++ sources and headers, one per line, relative to the
# repository root (the test data and the build folder are not code).
cd "$(dirname "$0")/.."
find main.cpp platform shell game levels scores tests bench \
    -path tests/data -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort
