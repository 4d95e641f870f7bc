#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The manual page against the program's own help: every option (and each
# named value of an option), every key of the keyboard and every settings key
# that `vodnak2 --help` names is in the manual page, and the manual page names
# no option and no settings key that the help does not. A new option or key
# that one of them lacks fails here.
#   tests/manual_page.sh <path to vodnak2> <manual page source>
set -u
program=$1
page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
missing() { echo "FAIL: $1"; status=1; }

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$program" --help >"$work/help" 2>"$work/err" \
    || { cat "$work/err"; echo "FAIL: --help failed"; exit 1; }
# The page's text with roff's escapes for the minus and the fonts and its
# quotes taken out, comments dropped, a line of the source a line here.
grep -v '^\.\\"' "$page" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/"//g' >"$work/page"

options() { grep -oE -- '(^|[][ ,|])--?[a-z][a-z-]*' "$1" | sed 's/^[][ ,|]//' | sort -u; }
# --name=value for each lower-case value the help's usage names (--lang=cs|en).
named_values() {
    grep -oE -- '--[a-z]+=[a-z0-9.]+(\|[a-z0-9.]+)+' "$1" | while IFS='=' read -r name values; do
        echo "$values" | tr '|' '\n' | sed "s/^/$name=/"
    done | sort -u
}
keyboard_keys() { grep -oE '\b(F[0-9]+|Esc|Enter|Ctrl\+[A-Za-z0-9]+)' "$1" | sort -u; }
# "[Section] Key" in the page; in the help, "[Section]" and then its keys,
# one a line, indented by two spaces.
page_settings() { grep -oE '\[[A-Za-z]+\] +[A-Z][A-Za-z]+' "$1" | sed 's/  */ /' | sort -u; }
help_settings() {
    awk '/\[[A-Za-z]+\]/ { match($0, /\[[A-Za-z]+\]/); section = substr($0, RSTART, RLENGTH); next }
         section != "" && /^  [A-Z][A-Za-z]+ / { print section " " $1; next }
         { section = "" }' "$1" | sort -u
}

options "$work/help" >"$work/help.options"
options "$work/page" >"$work/page.options"
named_values "$work/help" >"$work/help.values"
keyboard_keys "$work/help" >"$work/help.keys"
help_settings "$work/help" >"$work/help.settings"
page_settings "$work/page" >"$work/page.settings"
for list in options values keys settings; do
    [ -s "$work/help.$list" ] || missing "the help names no $list: has its form changed?"
done

for option in $(comm -23 "$work/help.options" "$work/page.options"); do
    missing "the manual page does not name the option $option"
done
for option in $(comm -13 "$work/help.options" "$work/page.options"); do
    missing "the manual page names the option $option, which the help does not"
done
while read -r value; do
    grep -qF -- "$value" "$work/page" || missing "the manual page does not name $value"
done <"$work/help.values"
while read -r key; do
    grep -qwF -- "$key" "$work/page" || missing "the manual page does not name the key $key"
done <"$work/help.keys"
comm -23 "$work/help.settings" "$work/page.settings" | while read -r setting; do
    echo "FAIL: the manual page does not name the setting $setting"
done | grep . && status=1
comm -13 "$work/help.settings" "$work/page.settings" | while read -r setting; do
    echo "FAIL: the manual page names the setting $setting, which the help does not"
done | grep . && status=1

[ "$status" = 0 ] && echo "PASS: the manual page names the help's $(wc -l <"$work/help.options") options," \
    "$(wc -l <"$work/help.values") named values, $(wc -l <"$work/help.keys") keys and" \
    "$(wc -l <"$work/help.settings") settings, and nothing more"
exit "$status"
