#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on a real X server, read through the accessibility tree
# (AT-SPI) as a screen reader would: started with the desktop in the given
# language (LANG), it shows its menu in that language, and after "Start" the
# story box of level 1 in it, and the language chooser names the language in
# itself. English for LANG=en_US.UTF-8, German for LANG=de_DE.UTF-8, Czech for
# LANG=C.
#   tests/x11_language.sh <path to vodnak2> <LANG value> cs|de|en
# (run from the repository root; it starts its own D-Bus session bus)
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${VODNAK2_OWN_BUS:-}" ]; then
    VODNAK2_OWN_BUS=1 exec dbus-run-session -- "$0" "$@" 2>/dev/null
fi
. "$(dirname "$0")/../tools/desktop.sh"
program=$1
lang=$2
expected=$3
tree() { /usr/bin/python3 "$(dirname "$0")/support/accessible_tree.py" "$@"; }

# A line of a text of the game in the expected language: the Czech text given
# (whole, or its first line) or its translation from po/<language>.po; line 0
# or LINE.
text_in() { # czech [line]
    if [ "$expected" = cs ]; then
        printf '%s\n' "$1" | sed -n "$((${2:-0} + 1))p"
    else
        tree --translate "po/$expected.po" "$1" "${2:-0}"
    fi
}

start_x 1280x1024
start_wm
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG="$lang" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_game "$program"
wait_game_window
wait_for "$patience" sh -c "/usr/bin/python3 $(dirname "$0")/support/accessible_tree.py | grep -q 'push button|Start|'" \
    || fail "the menu is not on the accessibility bus"
tree >"$work/menu"

heading=$(text_in "Obtížnost:")
grep -q "label|$heading|" "$work/menu" || fail "the menu has no heading '$heading' ($expected)"
for czech in "Nepíč" "Malej píč" "Středni píč" "Velkej píč" "Norek"; do
    grep -q "radio button|$(text_in "$czech")|" "$work/menu" || fail "no radio button '$(text_in "$czech")'"
done
grep -q "radio button|$(text_in "Malej píč")|checked" "$work/menu" || fail "the chosen difficulty is not told as checked"
intro="česká hra od mladých českých tvůrců,"
[ "$expected" != cs ] && intro=$(text_in "Vodnak 2" 2)
grep -qF "$intro" "$work/menu" || fail "the intro text is not in $expected: no '$intro'"
quit=$(text_in "Konec")
grep -q "push button|$quit|" "$work/menu" || fail "no button '$quit'"
for hidden in KterejLevel Nahrát "Nejlepší Skore:" btnLevel1; do
    grep -q "|$hidden|" "$work/menu" && fail "the hidden control '$hidden' is exposed"
done
if [ "$expected" != cs ]; then
    grep -q "|Obtížnost:|" "$work/menu" && fail "a Czech heading in the menu ($expected)"
    own=$(sed -n '/^msgctxt "language name"/{n;n;s/^msgstr "\(.*\)"$/\1/p}' "po/$expected.po")
else
    own="Čeština"
fi
grep -q "combo box|$own|" "$work/menu" || fail "no language chooser naming '$own'"

at=$(tree --where "$(text_in "Start")") || fail "no Start button to click"
click_at $at
verse=$(text_in " Bumbal v poušti krutě pil,")
wait_for "$patience" sh -c "/usr/bin/python3 $(dirname "$0")/support/accessible_tree.py | grep -qF '$verse'" \
    || { tree >"$work/after"; cat "$work/after"; fail "no story box with '$verse'"; }
echo "PASS: $expected menu and story box through the accessibility tree (LANG=$lang)"
