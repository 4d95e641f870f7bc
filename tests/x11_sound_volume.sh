#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The music's volume as a listener hears it: the real program plays its menu
# music into a PulseAudio null sink with [Nastaveni] HlasitostHudby at 100, 50
# and 0, and the sink's monitor is recorded from the music's start for three
# seconds each time. Against 100 %, 50 % must be 6 dB lower (within 1 dB),
# and 0 % silent.
#   tests/x11_sound_volume.sh <path to vodnak2>    (from the repository root)
. "$(dirname "$0")/../tools/desktop.sh"
program=$1

# The loudest sample of what the sink played for three seconds from the moment
# the game's sound began.
loudest() {
    pactl list short sink-inputs | grep -q . && fail "a sound plays before the game starts"
    printf '[Nastaveni]\r\nHlasitostHudby=%s\r\n' "$1" >"$XDG_CONFIG_HOME/vodnak2/Default.vd2"
    start_game "$program"
    wait_game_window
    wait_for "$patience" sh -c 'pactl list short sink-inputs | grep -q .' || fail "no sound is playing at $1 %"
    timeout 3 parec --raw --format=s16le --rate=44100 --channels=1 -d smoke.monitor >"$work/heard.raw" 2>/dev/null
    kill "$game"
    wait "$game" 2>/dev/null
    game=""
    wait_for "$patience" sh -c '! pactl list short sink-inputs | grep -q .' || fail "the sound went on after the game"
    python3 -c 'import array, sys
a = array.array("h", open(sys.argv[1], "rb").read())
print(max((abs(x) for x in a), default=-1))' "$work/heard.raw"
}

start_x 1024x768
start_wm
start_sound
full=$(loudest 100)
half=$(loudest 50)
none=$(loudest 0)
[ "$full" -gt 1000 ] || fail "the music at 100 % is hardly heard (loudest sample $full)"
decibels=$(python3 -c "import math; print(round(20 * math.log10($half / $full), 2))")
python3 -c "import sys; sys.exit(0 if abs($decibels + 6.02) <= 1 else 1)" \
    || fail "50 % is $decibels dB against 100 % (loudest samples $half and $full), not -6 dB"
[ "$none" -le 2 ] || fail "0 % is heard (loudest sample $none)"
echo "PASS: the music at 50 % is $decibels dB against 100 % (loudest samples $half and $full), at 0 % silent"
