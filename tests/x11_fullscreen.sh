#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Full screen on a real X server: --fullscreen --zoom=fit on a 1920 x 1080
# screen covers the screen with the field at zoom 2 and the status readable
# above it; F11 leaves full screen and comes back to it, and the choice is
# remembered; minimised, the game stands still until it shows again.
# SHOTS=folder keeps the screenshots for a look.
#
#   tests/x11_fullscreen.sh build/vodnak2
program=$1
. "$(dirname "$0")/../tools/desktop.sh"

full_screen() {
    xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN
}
# The share of light pixels (the status's letters) in a rectangle of the screen.
light_share() {
    convert "$work/shot.png" -crop "$1" +repage -colorspace Gray -threshold 60% -format "%[fx:mean]" info:
}
shoot() {
    import -window root "$work/shot.png" 2>/dev/null || fail "no screenshot"
    [ -n "${SHOTS:-}" ] && cp "$work/shot.png" "$SHOTS/$1.png"
    return 0
}

start_x 1920x1080
start_wm
start_game "$program" --fullscreen --zoom=fit
wait_game_window
wait_for "$patience" full_screen || fail "--fullscreen did not start in full screen"
wait_for "$patience" sh -c "xwininfo -id $window | grep -q 'Width: 1920'" || fail "the window does not cover the screen"
sleep 1
client_geometry "$window"
[ "$W" = 1920 ] && [ "$H" = 1080 ] || fail "full screen is ${W}x$H"

# Zoom 2: the field's corner at (1920 / 2 - 2 * 340, 1080 / 2 - 2 * 210) =
# (280, 120), the menu picture there at twice its size.
shoot menu
convert "$work/shot.png" -crop "240x800+280+120" +repage "$work/strip.png"
convert img/menu.jpg -crop 120x400+0+0 +repage -resize 200% "$work/expected.png"
error=$(compare -metric RMSE "$work/strip.png" "$work/expected.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
awk "BEGIN { exit !($error < 0.08) }" || fail "the field is not at zoom 2 (difference $error)"

# A game: the status in the band above the field, none of it over the field.
click_at $((280 + 2 * (176 + 37))) $((120 + 2 * (288 + 12))) # "Start"
wait_box
xdotool key Return
wait_for "$patience" sh -c "xprop -id $window WM_NAME | grep -q Level" || fail "the game did not start"
sleep 1.2
shoot game
share=$(light_share 1920x120+0+0)
awk "BEGIN { exit !($share > 0.002) }" || fail "no status above the field (light share $share)"
share_sides=$(light_share 560x120+0+0)
awk "BEGIN { exit !($share_sides < $share) }" || fail "the status is not centred"

xdotool key F11
wait_for "$patience" sh -c "! xprop -id $window _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN" || fail "F11 did not leave full screen"
grep -q "CelaObrazovka=0" "$XDG_CONFIG_HOME/vodnak2/Default.vd2" || fail "leaving full screen was not remembered"
xdotool key F11
wait_for "$patience" full_screen || fail "F11 did not go back to full screen"
grep -q "CelaObrazovka=1" "$XDG_CONFIG_HOME/vodnak2/Default.vd2" || fail "full screen was not remembered"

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
echo "PASS: full screen at zoom 2 with the status above the field; F11 leaves it and comes back; minimised, the game stands still"
