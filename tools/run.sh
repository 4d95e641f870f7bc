#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up a fresh Debian 12 machine with what playing needs, builds the game
# alone (the program and its translations, no test or benchmark) and starts it.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh vodnak2
exec build/vodnak2
