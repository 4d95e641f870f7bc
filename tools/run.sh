#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up a fresh Debian 12 machine, builds the game and starts it.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
exec build/vodnak2
