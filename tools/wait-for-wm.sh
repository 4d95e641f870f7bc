#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Waits until the window manager on $DISPLAY manages new windows: shows a small
# probe window until the window manager has framed it, then closes it.
#   tools/wait-for-wm.sh [seconds]    (default 20; exit 1 when it never does)
# A window manager announces itself on the root window before it has finished
# starting, and a window mapped in between may never be managed: openbox drops
# such a window's map request, and the window stays unmapped for good. A window
# the window manager has framed carries _NET_FRAME_EXTENTS.
set -u
seconds=${1:-20}
deadline=$(($(date +%s) + seconds))
title="window manager probe $$"
probe=""
trap '[ -n "$probe" ] && kill "$probe" 2>/dev/null' EXIT
while [ "$(date +%s)" -lt "$deadline" ]; do
    xmessage -title "$title" -timeout "$seconds" probe >/dev/null 2>&1 &
    probe=$!
    # A probe mapped too early is never framed: a new one is shown after 1 s.
    tries=10
    while [ "$tries" -gt 0 ]; do
        for w in $(xdotool search --name "^$title\$" 2>/dev/null); do
            if xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =; then
                kill "$probe" 2>/dev/null
                wait "$probe" 2>/dev/null
                probe=""
                # The probe is gone once the window manager no longer lists it.
                for _ in 1 2 3 4 5 6 7 8 9 10; do
                    xdotool search --name "^$title\$" >/dev/null 2>&1 || exit 0
                    sleep 0.1
                done
                exit 0
            fi
        done
        sleep 0.1
        tries=$((tries - 1))
    done
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
    probe=""
done
echo "wait-for-wm: the window manager on $DISPLAY frames no window" >&2
exit 1
