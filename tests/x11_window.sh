#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on a real X server with a window manager, for what headless
# tests cannot show: where the window manager stacks the game's boxes, real
# key presses answering them, and a scaled screen.
#   tests/x11_window.sh <path to vodnak2> <case>    (run from the repository root)
# Cases:
#   story-restored  the window restored, "Start" clicked: the story box lies above
#                   the game window, is centred on it and goes with Enter
#   error-restored  the window restored, a broken own picture loaded: the error
#                   box likewise
#   scale-2         QT_SCALE_FACTOR=2 on a 2560 x 1600 screen: the menu picture at
#                   twice its size at the scaled field corner, a click on the
#                   scaled "Start" starts the game
#   zoom-2          --zoom=2 on a 2560 x 1600 screen: the menu picture at twice its
#                   size at the zoomed field corner, a click on the zoomed "Start"
#                   starts the game
#   long-error      a custom picture path of 2,000 characters loaded: the error box
#                   naming it lies on the 1280 x 1024 screen, frame and title bar
#                   included, and goes with Enter
#   box-while-shooting  a story game under openbox as it comes (a click focuses),
#                   the player shooting volley after volley at the field: the
#                   level-2 story box that opens meanwhile is the active window
#                   after the volleys and goes with Enter
#   space-at-pointer  aim assist off, a quick game: the pointer swept over the
#                   field with Space pressed at each stop, never a click, scores
#                   once it stops over the drink
#   quit-at-once    "Konec" clicked as soon as the music plays on the sound server:
#                   the settings are saved and the process has ended within 0.3 s
. "$(dirname "$0")/../tools/desktop.sh"
program=$1
case=$2

# The field's corner in client pixels of the game's own (logical) size.
field_corner() {
    V=$((W / scale / 2 - 340))
    T=$((H / scale / 2 - 210))
}

# A click on a point of the field, in the game's own pixels.
click_field() {
    client_geometry "$window"
    field_corner
    click_at $((X + scale * (V + $1))) $((Y + scale * (T + $2)))
}

restore_window() {
    client_geometry "$window"
    # As a player would, the key is pressed again when a busy desktop missed it
    # (the window manager takes it only once the window has the focus).
    for try in 1 2 3; do
        xdotool key super+Down
        wait_for 20 sh -c "xwininfo -id $window | grep -q 'Width: 6[89]'" && break
    done
    wait_for 10 sh -c "xwininfo -id $window | grep -q 'Width: 6[89]'" \
        || { client_geometry "$window"; fail "the window did not restore (client ${W} x ${H})"; }
    # The client keeps the design's 680 x 420 unless the frame is thinner than
    # the one the outer minimum (shell/WindowSize.h) was made for.
    minW=$(sed -n 's/.*MinOuterWidth = \([0-9]*\);/\1/p' shell/WindowSize.h)
    minH=$(sed -n 's/.*MinOuterHeight = \([0-9]*\);/\1/p' shell/WindowSize.h)
    [ -n "$minW" ] && [ -n "$minH" ] || fail "no minimum size in shell/WindowSize.h"
    set -- $(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    wantW=$((minW - $1 - $2)) wantH=$((minH - $3 - $4))
    [ "$wantW" -lt 680 ] && wantW=680
    [ "$wantH" -lt 420 ] && wantH=420
    # On a busy machine the window manager may settle the restored size a
    # moment after the restore itself: wait for it, then look.
    wait_for 20 sh -c "xwininfo -id $window | grep -q 'Width: $wantW\$' && xwininfo -id $window | grep -q 'Height: $wantH\$'"
    client_geometry "$window"
    # On a busy machine openbox at times settles it a few pixels larger
    # (688 x 428 for 686 x 422): the field is whole either way.
    [ "$W" -ge "$wantW" ] && [ "$H" -ge "$wantH" ] && [ "$W" -le $((wantW + 8)) ] && [ "$H" -le $((wantH + 8)) ] \
        || fail "restored client size ${W} x ${H}, not ${wantW} x ${wantH} (frame $*)"
}

# The box $box: above the game window, centred on it, gone after a real Enter.
check_box_and_answer() {
    stacked_above "$box" "$window" || fail "the box lies under the game window: $(xprop -root _NET_CLIENT_LIST_STACKING)"
    client_geometry "$window"
    gx=$((X + W / 2)) gy=$((Y + H / 2))
    client_geometry "$box"
    bx=$((X + W / 2)) by=$((Y + H / 2))
    dx=$((bx - gx)) dy=$((by - gy))
    [ "${dx#-}" -le 20 ] && [ "${dy#-}" -le 30 ] || fail "the box is not centred on the game window (off by $dx, $dy)"
    [ "$W" -ge 250 ] || fail "the box is only $W pixels wide"
    xdotool key Return
    wait_for "$patience" sh -c "! xwininfo -id $box | grep -q IsViewable" || fail "Enter did not close the box"
}

# The game on a 1280 x 1024 screen, its window restored from maximised.
start_restored() {
    start_x 1280x1024
    start_wm
    start_game "$program"
    wait_game_window
    # Whether it opens maximised is the smoke test's concern: here it is restored anyway.
    wait_for "$patience" sh -c "xwininfo -id $window | grep -q 'Width: 12'"
    restore_window
}

case $case in
story-restored)
    scale=1
    start_restored
    click_field 213 300 # "Start"
    wait_box
    check_box_and_answer
    wait_for "$patience" sh -c "xprop -id $window WM_NAME | grep -q Level" || fail "the game did not start after the story"
    echo "PASS: story box above the restored window, centred on it, answered by Enter; the game runs"
    ;;
error-restored)
    scale=1
    printf '[CestyKObrazkum]\r\nVodnak=./tests/data/corpus/jpeg/premature-end.jpg\r\n' >"$XDG_CONFIG_HOME/vodnak2/Default.vd2"
    start_restored
    click_field 213 332 # "Vlastní Hra"
    sleep 0.3
    click_field 333 228 # "Nahrát"
    wait_box
    check_box_and_answer
    kill -0 "$game" 2>/dev/null || fail "the game ended"
    echo "PASS: error box above the restored window, centred on it, answered by Enter"
    ;;
scale-2 | zoom-2)
    scale=2
    start_x 2560x1600
    start_wm
    if [ "$case" = scale-2 ]; then
        export QT_SCALE_FACTOR=2
        start_game "$program"
    else
        start_game "$program" --zoom=2
    fi
    wait_game_window
    wait_for "$patience" sh -c "xwininfo -id $window | grep -q 'Width: 25'" || fail "the window did not open maximised"
    sleep 0.5
    client_geometry "$window"
    field_corner
    import -window root "$work/shot.png" 2>/dev/null || fail "no screenshot"
    # The left strip of the menu picture, where no control lies, drawn at twice its size.
    convert "$work/shot.png" -crop "240x800+$((X + 2 * V))+$((Y + 2 * T))" +repage "$work/strip.png"
    convert img/menu.jpg -crop 120x400+0+0 +repage -resize 200% "$work/expected.png"
    error=$(compare -metric RMSE "$work/strip.png" "$work/expected.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    awk "BEGIN { exit !($error < 0.08) }" || fail "the menu picture is not at the scaled field corner (difference $error)"
    click_field 213 300 # "Start"
    wait_box
    xdotool key Return
    wait_for "$patience" sh -c "xprop -id $window WM_NAME | grep -q Level" || fail "the game did not start"
    echo "PASS: at $case the menu picture lies at the scaled field corner and the scaled Start works"
    ;;
long-error)
    scale=1
    long="./img/$(printf 'dlouha-cesta/%.0s' $(seq "$patience"))vodnak.jpg"
    printf '[CestyKObrazkum]\r\nVodnak=%s\r\n' "$long" >"$XDG_CONFIG_HOME/vodnak2/Default.vd2"
    start_x 1280x1024
    start_wm
    start_game "$program"
    wait_game_window
    wait_for "$patience" sh -c "xwininfo -id $window | grep -q 'Width: 12'" || fail "the window did not open maximised"
    sleep 0.5
    click_field 213 332 # "Vlastní Hra"
    sleep 0.3
    click_field 333 228 # "Nahrát"
    wait_box
    sleep 0.3
    client_geometry "$box"
    set -- $(xprop -id "$box" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [ "$#" -eq 4 ] || fail "the window manager tells no frame for the box"
    left=$((X - $1)) right=$((X + W + $2)) top=$((Y - $3)) bottom=$((Y + H + $4))
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1280 ] && [ "$bottom" -le 1024 ] \
        || fail "the box with its frame spans $left..$right across and $top..$bottom down"
    xdotool key Return
    wait_for "$patience" sh -c "! xwininfo -id $box | grep -q IsViewable" || fail "Enter did not close the box"
    echo "PASS: the error box naming a 2,000-character path lies on the screen ($left..$right, $top..$bottom)"
    ;;
box-while-shooting)
    scale=1
    printf '[RychlaHra]\r\nHodnota=0\r\n[Zvuk]\r\nHodnota=0\r\n' >"$XDG_CONFIG_HOME/vodnak2/Default.vd2"
    start_x 1024x768
    # Openbox as it comes, where a click focuses and raises the window clicked.
    openbox --config-file /etc/xdg/openbox/rc.xml >/dev/null 2>&1 &
    wm=$!
    "$(dirname "$0")/../tools/wait-for-wm.sh" || fail "openbox did not start: it frames no window"
    start_game "$program"
    wait_game_window
    wait_for "$patience" sh -c "xwininfo -id $window | grep -q 'Width: 10'" || fail "the window did not open maximised"
    sleep 0.5
    click_field 213 300 # "Start"
    wait_box
    xdotool key Return # the level-1 story
    wait_for "$patience" sh -c "! xwininfo -id $box | grep -q IsViewable" || fail "Enter did not close the level-1 story"
    # A volley: the gun swept down the column where drinks arrive and the one
    # where they leave Vodnak, a click every 20 pixels.
    client_geometry "$window"
    field_corner
    volley=""
    for y in $(seq 12 20 412); do
        volley="$volley mousemove $((X + V + 572)) $((Y + T + y)) mousedown 1 mouseup 1"
        volley="$volley mousemove $((X + V + 103)) $((Y + T + y)) mousedown 1 mouseup 1"
    done
    shown=""
    deadline=$(($(date +%s) + patience / 10))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        xdotool $volley
        for w in $(titled_windows); do
            [ "$w" != "$window" ] && xwininfo -id "$w" 2>/dev/null | grep -q IsViewable && shown=$w
        done
        [ -n "$shown" ] && break
    done
    [ -n "$shown" ] || fail "no story box within $((patience / 10)) s ($(xdotool getwindowname "$window"))"
    box_is_active="[ \$((\$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'))) -eq $shown ]"
    wait_for "$patience" sh -c "$box_is_active" \
        || fail "the box is not the active window after the volley it opened in ($(xprop -root _NET_ACTIVE_WINDOW))"
    xdotool $volley # the player goes on shooting a moment longer
    wait_for "$patience" sh -c "$box_is_active" \
        || fail "the box is not the active window after one more volley ($(xprop -root _NET_ACTIVE_WINDOW))"
    xdotool key Return
    wait_for "$patience" sh -c "! xwininfo -id $shown | grep -q IsViewable" || fail "Enter did not close the box"
    wait_for "$patience" sh -c "xdotool getwindowname $window | grep -q 'Level: 2'" \
        || fail "not in level 2 after the story: $(xdotool getwindowname "$window")"
    echo "PASS: the story box that opened during the volleys is the active window after them and goes with Enter"
    ;;
space-at-pointer)
    scale=1
    printf '[RychlaHra]\r\nHodnota=1\r\n[Zvuk]\r\nHodnota=0\r\n[Nastaveni]\r\nAsistenceMireni=0\r\n' \
        >"$XDG_CONFIG_HOME/vodnak2/Default.vd2"
    start_x 1024x768
    start_wm
    start_game "$program"
    wait_game_window
    wait_for 150 sh -c "xwininfo -id $window | grep -q 'Width: 10'" || fail "the window did not open maximised"
    sleep 0.5
    click_field 213 300 # "Start"
    wait_for 50 sh -c "xdotool getwindowname $window | grep -q 'Body: 0'" \
        || fail "no game after Start: $(xdotool getwindowname "$window")"
    # The level-1 drink flies at a height of 200 to 324: the pointer stops
    # every 20 pixels of that band and every 40 across the field, Space at each.
    client_geometry "$window"
    field_corner
    sweep=""
    for x in $(seq 120 40 520); do
        for y in $(seq 200 20 320); do
            sweep="$sweep mousemove $((X + V + x)) $((Y + T + y)) key space"
        done
    done
    deadline=$(($(date +%s) + 60))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        xdotool $sweep
        xdotool getwindowname "$window" | grep -q 'Body: [1-9]' && break
    done
    xdotool getwindowname "$window" | grep -q 'Body: [1-9]' \
        || fail "no hit by Space within a minute: $(xdotool getwindowname "$window")"
    echo "PASS: Space with the pointer over the drink scored: $(xdotool getwindowname "$window")"
    ;;
quit-at-once)
    scale=1
    start_x 1280x1024
    start_wm
    start_sound
    start_game "$program"
    wait_game_window
    wait_for "$patience" sh -c "xwininfo -id $window | grep -q 'Width: 12'" || fail "the window did not open maximised"
    # Right after the music has begun is when closing the sound device took longest.
    wait_for "$patience" sh -c "pactl list short sink-inputs | grep -q ." || fail "no music on the sound server"
    client_geometry "$window"
    field_corner
    xdotool mousemove $((X + V + 446)) $((Y + T + 362)) # "Konec"
    sleep 0.2
    settings="$XDG_CONFIG_HOME/vodnak2/Default.vd2"
    [ -e "$settings" ] && fail "a settings file before the first save"
    # The save waits until the file is on the disk: gigabytes a build left
    # unwritten would be timed too, and this is about the sound device.
    sync
    started=$(date +%s%N)
    xdotool mousedown 1 mouseup 1 # ("click" waits a tenth of a second of its own)
    wait "$game"
    status=$?
    ended=$(date +%s%N)
    game=""
    ms=$(((ended - started) / 1000000))
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
    grep -q '^\[Zvuk\]' "$settings" || fail "Konec did not save the settings"
    [ "$ms" -lt 300 ] || fail "the process ended $ms ms after the click on Konec"
    echo "PASS: Konec saved the settings and the process ended $ms ms after the click"
    ;;
*)
    fail "unknown case $case"
    ;;
esac
