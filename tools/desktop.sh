# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shell helpers for running the real program on a desktop of its own: the tests
# on a real X server, the README's screenshots and the benchmarks. Every run has
# its own X server (Xvfb picks a free display), window manager, sound server and
# folders, so several runs can go on side by side. Source it from a script one
# folder below the repository's root, then call start_x, start_wm, start_sound
# and start_game as the script needs them. What they start ends with the script.
set -u
# The tools folder, from where the sourcing script lies or, for a script that
# has gone to the repository's root first, from there.
desktop_tools=$(cd "$(dirname "$0")/../tools" 2>/dev/null && pwd) || desktop_tools=""
[ -x "$desktop_tools/wait-for-wm.sh" ] || desktop_tools=$(pwd)/tools
work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work HOME=$work XDG_CONFIG_HOME=$work/config PULSE_RUNTIME_PATH=$work/pulse
mkdir -p "$XDG_CONFIG_HOME/vodnak2"
game="" wm="" xvfb="" sound=""
# How long, in tenths of a second, a wait for something that must happen
# (a server up, a window shown, a box closed) goes on before it counts as
# never: a guard against a hang, generous for a very busy machine. What must
# happen quickly is measured on its own.
patience=1200

cleanup() {
    # Each waited for: an X server still shutting down when the next run starts
    # its own can take that run's display away from it.
    [ -n "$game" ] && { kill "$game"; wait "$game"; } 2>/dev/null
    [ -n "$wm" ] && { kill "$wm"; wait "$wm"; } 2>/dev/null
    [ -n "$xvfb" ] && { kill "$xvfb"; wait "$xvfb"; } 2>/dev/null
    [ -n "$sound" ] && pulseaudio --kill 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -s "$work/out" ] && { echo "--- the game said:"; cat "$work/out"; }
    exit 1
}
# Waits up to $1 tenths of a second for the command in the other arguments.
wait_for() {
    tries=$1
    shift
    while [ "$tries" -gt 0 ]; do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# start_x WIDTHxHEIGHT: an X server on a display number it picks itself. It
# does not reset when its last client leaves: a client connecting during a
# reset (the window manager, right after the first check) is turned away.
start_x() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    wait_for "$patience" grep -q . "$work/display" || fail "Xvfb did not start"
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    wait_for "$patience" xwininfo -root || fail "no X server on $DISPLAY"
}

# Openbox, with Super+Down to restore a maximised window and Super+Up to maximise it.
start_wm() {
    cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="W-Down"><action name="Unmaximize"/></keybind>
    <keybind key="W-Up"><action name="Maximize"/></keybind>
  </keyboard>
</openbox_config>
XML
    openbox --config-file "$work/rc.xml" >/dev/null 2>&1 &
    wm=$!
    "$desktop_tools/wait-for-wm.sh" $((patience / 10)) || fail "openbox did not start: it frames no window"
}

# start_sound [SINK]: a PulseAudio daemon with a null sink (named smoke unless
# named here) as its default sink, the game's sound server.
start_sound() {
    pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-module-loading=no -n \
        --load="module-null-sink sink_name=${1:-smoke}" --load="module-native-protocol-unix" >/dev/null 2>&1 \
        || fail "pulseaudio did not start"
    sound=1
    pactl set-default-sink "${1:-smoke}" >/dev/null 2>&1
}

# Ends the sound server; start_sound starts a new one.
stop_sound() {
    [ -n "$sound" ] && pulseaudio --kill 2>/dev/null
    sound=""
}

# start_game PROGRAM [ARGUMENTS]: the game, from the working folder, on this desktop.
start_game() {
    program=$1
    shift
    (unset QT_QPA_PLATFORM SDL_AUDIODRIVER; exec "$program" "$@") >"$work/out" 2>&1 &
    game=$!
}

# The windows titled exactly like the game, one X id (decimal) a line.
titled_windows() {
    xdotool search --name '^--- Vodnak 2 ---$' 2>/dev/null
}

# The game's window: the first window with its title.
wait_game_window() {
    wait_for "$patience" sh -c 'xdotool search --name "^--- Vodnak 2 ---$" | grep -q .' || fail "no window titled --- Vodnak 2 ---"
    window=$(titled_windows | head -n 1)
}

# Client-area geometry of a window: sets X, Y (on the screen), W, H.
client_geometry() {
    xwininfo -id "$1" >"$work/win" 2>/dev/null || return 1
    X=$(sed -n 's/.*Absolute upper-left X: *//p' "$work/win")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' "$work/win")
    W=$(sed -n 's/.*Width: *//p' "$work/win")
    H=$(sed -n 's/.*Height: *//p' "$work/win")
}

# A box of the game: a titled window, other than the game's, transient for it.
# Waits for it and sets box.
wait_box() {
    tries=$patience
    box=""
    while [ "$tries" -gt 0 ] && [ -z "$box" ]; do
        for w in $(titled_windows); do
            [ "$w" = "$window" ] && continue
            xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "$(printf '0x%x' "$window")" && box=$w
        done
        [ -z "$box" ] && sleep 0.1
        tries=$((tries - 1))
    done
    [ -n "$box" ] || fail "no box of the game window appeared"
}

# Whether window $1 lies above window $2 in the window manager's stacking order.
stacked_above() {
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    upper=$(printf '0x%x' "$1")
    lower=$(printf '0x%x' "$2")
    seen_lower=""
    for w in $order; do
        [ "$w" = "$lower" ] && seen_lower=1
        [ "$w" = "$upper" ] && [ -n "$seen_lower" ] && return 0
    done
    return 1
}

# A real mouse click at a point of the screen.
click_at() {
    xdotool mousemove "$1" "$2" click 1
}
