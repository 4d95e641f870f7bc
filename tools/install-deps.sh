#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian 12 packages that building and playing the game need
# (tools/run.sh) and, with --tests, also those that the tests, benchmarks,
# screenshots and checks need (tools/test.sh); does nothing when all are there.
#   tools/install-deps.sh [--tests]
set -e
player="build-essential cmake pkg-config qt6-base-dev libsdl2-mixer-dev libjpeg62-turbo-dev
  libx11-dev libxcb1-dev gettext dpkg-dev qt6-wayland qt6-translations-l10n"
tests="fonts-comic-neue fonts-dejavu-core xvfb xauth openbox pulseaudio pulseaudio-utils x11-utils imagemagick
  xdotool linux-perf clang libclang-rt-14-dev clang-format-14
  desktop-file-utils libglib2.0-bin appstream man-db groff-base file optipng pngquant
  weston reuse lintian dbus at-spi2-core python3-gi gir1.2-atspi-2.0"
packages=$player
case "${1:-}" in
--tests) packages="$player $tests" ;;
"") ;;
*) echo "usage: tools/install-deps.sh [--tests]" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
