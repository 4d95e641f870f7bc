#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian 12 packages that building, running and testing the game
# need; does nothing when all are there.
set -e
packages="build-essential cmake pkg-config qt6-base-dev libsdl2-mixer-dev libjpeg62-turbo-dev
  fonts-comic-neue fonts-dejavu-core xvfb xauth openbox pulseaudio pulseaudio-utils x11-utils imagemagick
  libx11-dev libxcb1-dev xdotool linux-perf clang libclang-rt-14-dev clang-format-14
  desktop-file-utils libglib2.0-bin appstream gettext man-db groff-base dpkg-dev file optipng pngquant
  qt6-translations-l10n weston qt6-wayland reuse lintian dbus at-spi2-core python3-gi gir1.2-atspi-2.0"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
