#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs tools/screenshots.sh into a temporary folder (a whole game in real
# time, about three minutes) and checks every picture: there, the play field's
# size, not blank, and showing what it should: the menu picture's free left
# edge where the menu shows, the level's own Vodnak and Bumbal where a level is
# in play, the bonus photograph on the bonus screen, a panel or a box where the
# menu alone would not do.
#   tests/readme_screenshots.sh <path to vodnak2>    (run from the repository root)
set -u
program=$1
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

VODNAK2_PROGRAM=$program "$root/tools/screenshots.sh" "$work/shots" || fail "the script failed"
shots=$work/shots

# Root mean square difference (0..1) of a region of a shot and of a picture.
differs() { # shot region picture picture-region
    convert "$shots/$1.png" -crop "$2" +repage -type TrueColor "$work/a.png"
    convert "$3" -crop "$4" +repage -type TrueColor "$work/b.png"
    compare -metric RMSE "$work/a.png" "$work/b.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/'
}
same() { # shot region picture picture-region what
    d=$(differs "$1" "$2" "$3" "$4")
    awk "BEGIN { exit !($d < 0.06) }" || fail "$1: $5 is not there (difference $d)"
}
other() { # shot region picture picture-region what
    d=$(differs "$1" "$2" "$3" "$4")
    awk "BEGIN { exit !($d > 0.06) }" || fail "$1: $5 (difference only $d)"
}

for name in menu help options story level1 level4 level6 bonus scores custom; do
    [ -f "$shots/$name.png" ] || fail "$name.png is missing"
    [ "$(identify -format '%wx%h' "$shots/$name.png")" = 680x420 ] || fail "$name.png is not 680 x 420"
    spread=$(convert "$shots/$name.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
    awk "BEGIN { exit !($spread > 0.08) }" || fail "$name.png is blank (spread $spread)"
done
size=$(du -ck "$shots"/*.png | tail -n 1 | cut -f1)
[ "$size" -lt 800 ] || fail "the pictures take $size kB"

menu=$root/img/menu.jpg
# Where the menu shows, its left edge carries no control.
for name in menu help options story scores; do
    same "$name" 120x420+0+0 "$menu" 120x420+0+0 "the menu picture"
done
same menu 680x420+0+0 "$shots/menu.png" 680x420+0+0 "the menu"
other help 380x170+130+55 "$shots/menu.png" 380x170+130+55 "no help panel over the intro"
other options 380x170+130+55 "$shots/menu.png" 380x170+130+55 "no options panel over the intro"
other scores 300x200+250+20 "$shots/menu.png" 300x200+250+20 "no score table"
other story 680x420+0+0 "$shots/menu.png" 680x420+0+0 "no story box"
# A level in play: its Vodnak and Bumbal, which lie above everything.
for level in 1 4 6; do
    same "level$level" 100x420+0+0 "$root/img/level$level/Vodnak.jpg" 100x420+0+0 "level $level's Vodnak"
    same "level$level" 100x420+580+0 "$root/img/level$level/Bumbal.jpg" 100x420+0+0 "level $level's Bumbal"
done
same custom 100x420+0+0 "$root/img/vlastni/vodnak.jpg" 100x420+0+0 "the own Vodnak"
same custom 100x420+580+0 "$root/img/vlastni/bumbal.jpg" 100x420+0+0 "the own Bumbal"
# The bonus photograph of "Nepíč" (the script plays on it), in the middle of the field.
same bonus 592x370+42+8 "$root/resources/bonus1.jpg" 592x370+0+0 "the bonus picture"
echo "PASS: ten screenshots of the field, each showing what it should"
