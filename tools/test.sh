#!/bin/sh
# Sets up a fresh Debian 12 machine, builds the game and runs every test, then
# checks that the code is formatted.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
(cd build && ctest --output-on-failure -j2)
tools/check-format.sh
