#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The catalogues against the code: the template po/vodnak2.pot holds exactly
# the texts the code has today (tools/update-pot.sh was run after the last
# change of a text), and every catalogue of po/LINGUAS translates each of them
# (an untranslated or fuzzy text fails) and compiles cleanly.
set -e
cd "$(dirname "$0")/.."
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
tools/update-pot.sh --template-only "$dir/fresh.pot"
failed=0
if ! msgcmp --use-untranslated po/vodnak2.pot "$dir/fresh.pot" 2>"$dir/err" \
    || ! msgcmp --use-untranslated "$dir/fresh.pot" po/vodnak2.pot 2>>"$dir/err"; then
    cat "$dir/err"
    echo "po/vodnak2.pot is not the code's texts: run tools/update-pot.sh"
    failed=1
fi
for language in $(grep '^[a-z]' po/LINGUAS); do
    if ! msgcmp "po/$language.po" "$dir/fresh.pot"; then
        echo "po/$language.po lacks translations (above)"
        failed=1
    fi
    if ! msgfmt --check -o /dev/null "po/$language.po"; then
        echo "po/$language.po does not compile cleanly"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "template current, every catalogue complete"
exit "$failed"
