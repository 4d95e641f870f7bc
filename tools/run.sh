#!/bin/sh
# Sets up a fresh Debian 12 machine, builds the game and starts it.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
exec build/vodnak2
