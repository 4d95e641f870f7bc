#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Full screen on a real X server of a given size: --fullscreen without a zoom
# takes the largest zoom at which the field and its status band fit the
# screen, with the menu picture in the middle; Ctrl+Plus goes no further,
# Ctrl+Minus and Ctrl+Plus step down and back; the story box is in the middle
# of the screen and larger than in a window by about the zoom; in a game
# nothing of the background shows beside the field, the status is readable
# above it; F11 leaves full screen and comes back to it, and the choice is
# remembered; minimised, the game stands still until it shows again.
# SHOTS=folder keeps the screenshots for a look.
#
#   tests/x11_fullscreen.sh build/vodnak2 [WIDTHxHEIGHT]    (default 1920x1080)
program=$1
size=${2:-1920x1080}
. "$(dirname "$0")/../tools/desktop.sh"

screen_w=${size%x*}
screen_h=${size#*x}
# The zoom the game should take: the largest step at which 680 x (420 + 2 * 20)
# fits; and the one below it.
zoom=$(awk -v w="$screen_w" -v h="$screen_h" 'BEGIN { z = 1; n = split("1.5 2 3", s, " ");
    for (i = 1; i <= n; i++) if (680 * s[i] <= w && 460 * s[i] <= h) z = s[i]; print z }')
lower=$(awk -v z="$zoom" 'BEGIN { print z == 3 ? 2 : z == 2 ? 1.5 : 1 }')
[ "$zoom" != 1 ] || fail "a $size screen takes zoom 1: no step to test"
# Where the field's corner lies at a zoom: in game pixels the client area is
# the screen divided by the zoom (rounded down), the field in its middle.
corner() {
    awk -v w="$screen_w" -v h="$screen_h" -v z="$1" 'function r(x) { return int(x + 0.5) }
        BEGIN { cw = int(w / z); ch = int(h / z); printf "%d %d", r((int(cw / 2) - 340) * z), r((int(ch / 2) - 210) * z) }'
}

full_screen() {
    xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN
}
# The share of light pixels (the status's letters) in a rectangle of the screen.
light_share() {
    convert "$work/shot.png" -crop "$1" +repage -colorspace Gray -threshold 60% -format "%[fx:mean]" info:
}
# The mean brightness (0 to 1) of a rectangle of the screen.
brightness() {
    convert "$work/shot.png" -crop "$1" +repage -colorspace Gray -format "%[fx:mean]" info:
}
shoot() {
    import -window root "$work/shot.png" 2>/dev/null || fail "no screenshot"
    [ -n "${SHOTS:-}" ] && cp "$work/shot.png" "$SHOTS/$size-$1.png"
    return 0
}
# Whether the menu picture's left strip lies at the field's corner for zoom $1,
# drawn at that zoom.
menu_at_zoom() {
    set -- "$1" $(corner "$1")
    shoot "menu-$1"
    strip_w=$(awk -v z="$1" 'BEGIN { print int(120 * z) }')
    strip_h=$(awk -v z="$1" 'BEGIN { print int(400 * z) }')
    convert "$work/shot.png" -crop "${strip_w}x$strip_h+$2+$3" +repage "$work/strip.png"
    convert img/menu.jpg -crop 120x400+0+0 +repage -resize "${strip_w}x$strip_h!" "$work/expected.png"
    error=$(compare -metric RMSE "$work/strip.png" "$work/expected.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    awk "BEGIN { exit !($error < 0.08) }"
}

start_x "$size"
start_wm
start_game "$program" --fullscreen
wait_game_window
wait_for "$patience" full_screen || fail "--fullscreen did not start in full screen"
wait_for "$patience" sh -c "xwininfo -id $window | grep -q 'Width: $screen_w'" || fail "the window does not cover the screen"
sleep 1
client_geometry "$window"
[ "$W" = "$screen_w" ] && [ "$H" = "$screen_h" ] || fail "full screen is ${W}x$H"

# The largest zoom that fits, the field in the middle of the screen.
menu_at_zoom "$zoom" || fail "the menu is not at zoom $zoom in the middle of the screen"
set -- $(corner "$zoom")
left=$1 top=$2
right=$(awk -v w="$screen_w" -v l="$left" -v z="$zoom" 'BEGIN { print w - l - int(680 * z + 0.5) }')
[ $((left - right)) -le 2 ] && [ $((right - left)) -le 2 ] || fail "the field is not centred ($left px left, $right right)"

# The keys step only through zooms that fit.
xdotool key ctrl+equal
sleep 0.5
menu_at_zoom "$zoom" || fail "Ctrl+Plus went past zoom $zoom, the largest that fits"
xdotool key ctrl+minus
sleep 0.5
menu_at_zoom "$lower" || fail "Ctrl+Minus did not step down to zoom $lower"
xdotool key ctrl+equal
sleep 0.5
menu_at_zoom "$zoom" || fail "Ctrl+Plus did not step back to zoom $zoom"

# The story box in the middle of the screen, at the game's zoom.
click_at $((left + $(awk -v z="$zoom" 'BEGIN { print int((176 + 37) * z) }'))) \
    $((top + $(awk -v z="$zoom" 'BEGIN { print int((288 + 12) * z) }'))) # "Start"
wait_box
sleep 0.5
shoot story
client_geometry "$box"
full_box_h=$H
off_x=$((X + W / 2 - screen_w / 2))
off_y=$((Y + H / 2 - screen_h / 2))
# The title bar lies above the client area: the client's middle is lower.
[ "${off_x#-}" -le 4 ] && [ "${off_y#-}" -le 30 ] || fail "the story box is not centred (${W}x$H at $X,$Y)"
xdotool key Return
wait_for "$patience" sh -c "xprop -id $window WM_NAME | grep -q Level" || fail "the game did not start"
sleep 1.2

# A game: nothing of the background beside the field, the status in the band
# above it, none of it over the field.
shoot game
beside_w=$(awk -v z="$zoom" 'BEGIN { print int(40 * z) }')
beside_h=$(awk -v z="$zoom" 'BEGIN { print int(320 * z) }')
beside_top=$((top + $(awk -v z="$zoom" 'BEGIN { print int(50 * z) }')))
for x in $((left - beside_w - 1)) $((screen_w - right + 1)); do
    dark=$(brightness "${beside_w}x$beside_h+$x+$beside_top")
    awk "BEGIN { exit !($dark < 0.02) }" || fail "the background shows beside the field at x $x (brightness $dark)"
done
share=$(light_share "${screen_w}x$top+0+0")
awk "BEGIN { exit !($share > 0.002) }" || fail "no status above the field (light share $share)"
share_sides=$(light_share "$((left + 200))x$top+0+0")
awk "BEGIN { exit !($share_sides < $share) }" || fail "the status is not centred"

# The same story in the window, which has its own zoom (1) again: the box in
# full screen is larger by about the zoom.
xdotool key Escape
sleep 0.5
xdotool key F11
wait_for "$patience" sh -c "! xprop -id $window _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN" || fail "F11 did not leave full screen"
grep -q "CelaObrazovka=0" "$XDG_CONFIG_HOME/vodnak2/Default.vd2" || fail "leaving full screen was not remembered"
sleep 1
client_geometry "$window" # maximised, as the game starts
wx=$X wy=$Y
click_at $((wx + W / 2 - 340 + 176 + 37)) $((wy + H / 2 - 210 + 288 + 12)) # "Start" at zoom 1
wait_box
client_geometry "$box"
# Its height, seven lines of the story and the button; its width may be the
# title's, which the window manager draws at its own size.
awk -v f="$full_box_h" -v h="$H" -v z="$zoom" 'BEGIN { exit !(f >= h * (1 + z) / 2) }' \
    || fail "the box in full screen ($full_box_h px high) is not at zoom $zoom (in a window $H px)"
xdotool key Return
wait_for "$patience" sh -c "xprop -id $window WM_NAME | grep -q Level" || fail "the game did not start in a window"

xdotool key F11
wait_for "$patience" full_screen || fail "F11 did not go back to full screen"
grep -q "CelaObrazovka=1" "$XDG_CONFIG_HOME/vodnak2/Default.vd2" || fail "full screen was not remembered"
sleep 1

# Minimised, the game stands still; shown again, it goes on.
seconds_left() {
    xprop -id "$window" _NET_WM_NAME | sed -n 's/.*čas: \([0-9-]*\).*/\1/p'
}
xdotool windowminimize "$window"
wait_for "$patience" sh -c "xprop -id $window WM_STATE | grep -qi iconic" || fail "the window did not minimise"
sleep 0.3
before=$(seconds_left)
sleep 2.5
[ "$(seconds_left)" = "$before" ] || fail "the level clock ran on while minimised ($before, then $(seconds_left))"
xdotool windowmap "$window" windowactivate "$window" 2>/dev/null
wait_for "$patience" sh -c "[ \"\$(xprop -id $window _NET_WM_NAME | sed -n 's/.*čas: \([0-9-]*\).*/\1/p')\" != $before ]" \
    || fail "the game did not go on when shown again"
kill -0 "$game" 2>/dev/null || fail "the game ended"
echo "PASS: $size: full screen at zoom $zoom, centred, the keys within it, the box centred and zoomed; F11 leaves it and comes back; minimised, the game stands still"
