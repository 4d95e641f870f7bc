#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Regenerates every picture and sound of the game from the scripts and SVG
# drawings in tools/assets/. Needs python3, rsvg-convert (librsvg2-bin),
# ImageMagick's convert and the Comic Neue and DejaVu fonts; the generated
# files are committed, so players and the build need none of these.
#
#   tools/make-assets.sh            everything
#   tools/make-assets.sh pictures   only the pictures
#   tools/make-assets.sh sounds     only the sounds
#   tools/make-assets.sh preview    also draws level scenes and a contact sheet
#                                   into /tmp/vodnak2-preview to look at
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
assets="$root/tools/assets"
what=${1:-all}

for tool in python3 rsvg-convert convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "make-assets: $tool is missing" >&2; exit 1; }
done
fc-list | grep -q "Comic Neue" || echo "make-assets: Comic Neue font missing, lettering will differ" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PYTHONDONTWRITEBYTECODE=1
# Fixed time and no random seeds: the same sources give the same files.
export SOURCE_DATE_EPOCH=0 PYTHONHASHSEED=0

if [ "$what" = all ] || [ "$what" = pictures ] || [ "$what" = preview ]; then
    echo "pictures: levels, strips, sprites, custom set, menu, bonus pictures"
    python3 "$assets/pictures.py" "$root" "$work" levels sprites custom menu bonus
    echo "cursor, crosshair and icon"
    python3 "$assets/cursor.py" "$root/resources/crterc.png"
    python3 "$assets/crosshair.py" "$root/resources/crosshair.png"
    python3 "$assets/icon.py" "$work" "$root/resources"
fi
if [ "$what" = all ] || [ "$what" = sounds ]; then
    echo "sounds: music, cannon, jingle, fanfare, loss"
    python3 "$assets/sounds.py" "$root/snd"
fi
if [ "$what" = preview ]; then
    python3 "$assets/preview.py" /tmp/vodnak2-preview
fi
