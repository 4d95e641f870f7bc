#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the README's screenshots from the real program: starts the game on its
# own X server (Xvfb with openbox) with a fresh settings folder, plays it as a
# player would with xdotool, and writes optimised PNGs of the play field
# (680 x 420, cut out of the window) into docs/screenshots/:
#   menu.png     the menu as the game starts
#   help.png     the help panel
#   options.png  the options panel
#   story.png    the level-1 story box over the menu
#   level1.png   level 1 in play, level4.png and level6.png likewise
#   bonus.png    the bonus picture after the won game
#   scores.png   the top five after the won game
#   custom.png   the player's own picture set in play
# A whole game is played in real time (two and a half minutes): the player
# shoots every drink as it leaves Vodnak, and lets them fly for two seconds
# before each picture of a level. The pictures are cut down to 64 colours. The shots are timed by the game's own clock
# (the window caption), so a rerun changes only the drinks' heights.
#
#   tools/screenshots.sh [--lang=CODE] [folder]    (build first)
#       the game in Czech (the default) into docs/screenshots, in another
#       language into docs/screenshots/<code> (en, de), or into the folder given
#   VODNAK2_PROGRAM=path/to/vodnak2  another program than build/vodnak2
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
language=cs
case "${1:-}" in
    --lang=*) language=${1#--lang=}; shift ;;
esac
case "$language" in
    cs) out=${1:-$root/docs/screenshots} ;;
    *[!a-zA-Z_@]* | "") echo "screenshots: '$language' is no language code" >&2; exit 2 ;;
    *) out=${1:-$root/docs/screenshots/$language} ;;
esac
program=${VODNAK2_PROGRAM:-$root/build/vodnak2}
[ -x "$program" ] || { echo "screenshots: $program is missing: run tools/build.sh first" >&2; exit 1; }
for tool in Xvfb openbox xdotool xwininfo import convert optipng pngquant; do
    command -v "$tool" >/dev/null 2>&1 || { echo "screenshots: $tool is missing: run tools/install-deps.sh" >&2; exit 1; }
done

. "$root/tools/desktop.sh"
fail() { echo "screenshots: $*" >&2; [ -s "$work/out" ] && sed 's/^/  game: /' "$work/out" >&2; exit 1; }
started=$SECONDS
# The whole run must end; a game that hangs in a box nobody expected does not.
deadline=$((SECONDS + 330))
late() { [ "$SECONDS" -gt "$deadline" ] && { import -window root /tmp/screenshots-late.png; fail "gave up after $((SECONDS - started)) s: $1 (caption: $(caption))"; }; }

# ---- an X server of our own, a fresh settings folder, no sound ---------------
start_x 1024x768
start_wm
mkdir -p "$work/home" "$work/shots"
cd "$work/home" || exit 1
(unset QT_QPA_PLATFORM; export SDL_AUDIODRIVER=dummy; exec "$program" --lang="$language") >"$work/out" 2>&1 &
game=$!

# ---- the game's windows -----------------------------------------------------
# The visible top-level windows of the game: its one big window and any box.
windows() { xdotool search --onlyvisible --pid "$game" --name "." 2>/dev/null; }
width_of() { xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Width: //p'; }
main=""
for _ in $(seq 150); do
    for w in $(windows); do [ "$(width_of "$w")" -ge 800 ] 2>/dev/null && main=$w; done
    [ -n "$main" ] && break
    sleep 0.1
done
[ -n "$main" ] || fail "the game's window did not open"
sleep 1.5
box() { windows | grep -vx "$main" | head -n 1; }
[ -z "$(box)" ] || fail "a box is open at the start (an error?)"
xwininfo -id "$main" >"$work/win"
left=$(sed -n 's/.*Absolute upper-left X: *//p' "$work/win")
top=$(sed -n 's/.*Absolute upper-left Y: *//p' "$work/win")
width=$(sed -n 's/.*Width: //p' "$work/win")
height=$(sed -n 's/.*Height: //p' "$work/win")
# The play field's corner on the screen: the window's middle less half the field.
fx=$((left + width / 2 - 340)); fy=$((top + height / 2 - 210))

shot() {
    import -window root "$work/screen.png" 2>/dev/null || fail "no screenshot for $1"
    convert "$work/screen.png" -crop "680x420+$fx+$fy" +repage "$work/shots/$1.png" || fail "cannot cut $1"
    echo "  $1 ($((SECONDS - started)) s)"
}
# A click at a point of the play field.
click() { xdotool mousemove $((fx + $1)) $((fy + $2)) sleep 0.1 click 1; }
wait_box() {
    for _ in $(seq 100); do [ -n "$(box)" ] && return 0; sleep 0.1; done
    fail "no box came: $1"
}
# The box has the keyboard as it shows, also one that opened during a volley
# of shots (the win message): Enter goes to it as a player presses it.
active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed 's/.*# //'; }
close_box() {
    local b
    b=$(box)
    [ -n "$b" ] || fail "no box to close"
    for _ in $(seq 20); do [ "$(($(active_window)))" -eq "$b" ] && break; sleep 0.1; done
    [ "$(($(active_window)))" -eq "$b" ] || fail "the box is not the active window ($(active_window) is)"
    xdotool key Return
    for _ in $(seq 50); do [ -z "$(box)" ] && return 0; sleep 0.1; done
    fail "the box did not close"
}
# Level and seconds left, from the caption the game shows while it runs.
caption() { xdotool getwindowname "$main" 2>/dev/null; }
level_of() { sed -n 's/.*Level: \([0-9]*\).*/\1/p'; }
time_of() { sed -n 's/.* \(-\{0,1\}[0-9]*\) --- Level: .*/\1/p'; }
# One sweep of the gun down the column just in front of Bumbal, where a drink
# that got through stops and pulls the mug; and one down the column where a
# drink comes out from under Vodnak (100 px right of the field's edge).
arrival=""; launch=""
for y in $(seq 12 20 412); do
    arrival="$arrival mousemove $((fx + 572)) $((fy + y)) mousedown 1 mouseup 1"
    launch="$launch mousemove $((fx + 103)) $((fy + y)) mousedown 1 mouseup 1"
done
# Shooting every drink as it comes out keeps the mug at its cap, where every
# hit puts it back to the same place; for the two seconds before a picture the
# drinks fly free, and only one that gets through is shot, which puts the mug
# back to that same place.
shoot() { xdotool $arrival $launch; }
shoot_arrivals() { xdotool $arrival; }

# ---- the menu and its help --------------------------------------------------
echo "screenshots into $out"
shot menu
click 453 332                       # Help
sleep 0.7
shot help
click 453 332                       # Help again: back to the intro
sleep 0.3
click 213 396                       # Nastavení, the options
sleep 0.7
shot options
click 213 396                       # Nastavení again: back to the intro
sleep 0.3

# ---- a whole game in story mode, won -----------------------------------------
click 310 288                       # Nepíč: the slowest drinks, so the game is won on a busy machine too
sleep 0.2
click 213 300                       # Start
wait_box "the level-1 story"
sleep 0.7
shot story
close_box
stories=1
pending="level1 level4 level6"
while :; do
    late "the game did not end"
    if [ -n "$(box)" ]; then
        if [ "$stories" -lt 6 ]; then
            stories=$((stories + 1))
            echo "  story $stories ($((SECONDS - started)) s): $(caption)"
            close_box
            continue
        fi
        break                       # the win message
    fi
    title=$(caption)
    level=$(echo "$title" | level_of)
    left_s=$(echo "$title" | time_of)
    case "$level:$pending" in
        # Level 1: the drink flies from the start, nobody shoots yet.
        1:level1*) [ "$left_s" -le 16 ] && { shot level1; pending=${pending#level1 }; }; sleep 0.05; continue ;;
        4:level4*) if [ "$left_s" -le 18 ]; then shot level4; pending=${pending#level4 };
                   elif [ "$left_s" -le 20 ]; then shoot_arrivals; continue; fi ;;
        6:level6*) if [ "$left_s" -le 10 ]; then shot level6; pending=""
                   elif [ "$left_s" -le 12 ]; then shoot_arrivals; continue; fi ;;
    esac
    shoot
done
[ -z "$pending" ] || fail "the game ended before these pictures: $pending"
echo "$(caption)" | grep -q "Level: 6" || fail "the game ended early: $(caption)"
close_box                           # the win message
sleep 0.5
[ -z "$(box)" ] || fail "no name entry after the win (a lost game?)"
click 332 227                       # the name box
xdotool type --delay 30 "Bumbal"
xdotool key Return
wait_box "the bonus message"
close_box
sleep 0.7
shot bonus
click 333 404                       # Další hru
sleep 1
click 213 364                       # Skore
sleep 0.7
shot scores

# ---- the player's own pictures -----------------------------------------------
click 213 332                       # Vlastní Hra
sleep 0.5
click 333 228                       # Nahrát: the paths shown, into img/vlastni/
sleep 1
[ -z "$(box)" ] || fail "the own pictures did not load"
click 186 273                       # Rychlá hra: no story box
click 213 300                       # Start
sleep 0.5
for _ in $(seq 200); do
    late "the game with own pictures"
    [ "$(caption | time_of)" -le 17 ] 2>/dev/null && break
    sleep 0.05
done
shot custom
kill "$game"; wait "$game" 2>/dev/null; game=""

# ---- optimised into the folder ------------------------------------------------
mkdir -p "$out"
for f in "$work"/shots/*.png; do
    name=$(basename "$f")
    pngquant --force --speed 1 --output "$work/q.png" 64 -- "$f" || fail "pngquant $name"
    optipng -quiet -o2 -strip all "$work/q.png" || fail "optipng $name"
    cp "$work/q.png" "$out/$name"
done
echo "done in $((SECONDS - started)) s: $(du -ch "$out"/*.png | tail -n 1 | cut -f1) in $out"
