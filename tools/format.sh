#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Formats every C++ source and header of the game in place with clang-format-14
# and the style in .clang-format.
set -e
cd "$(dirname "$0")/.."
tools/format-files.sh | xargs clang-format-14 -i
