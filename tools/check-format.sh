#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails, naming the files, when a C++ source or header of the game is not
# formatted as tools/format.sh would leave it.
set -e
cd "$(dirname "$0")/.."
unformatted=""
for file in $(tools/format-files.sh); do
    clang-format-14 --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted="$unformatted $file"
done
if [ -n "$unformatted" ]; then
    echo "Not formatted (run tools/format.sh):" >&2
    for file in $unformatted; do echo "  $file" >&2; done
    exit 1
fi
echo "Every C++ file is formatted."
