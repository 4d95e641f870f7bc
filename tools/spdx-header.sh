#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts the copyright and licence lines at the top of new files, in the comment
# syntax of each file's kind: after a "#!" line or an XML declaration, else
# first. A file that already names its licence is left as it is.
#
#   tools/spdx-header.sh FILE...
#
# The launcher and the software-centre entry (dist/*.desktop, dist/*.metainfo*)
# are CC0-1.0, like every piece of metadata; everything else that takes a
# header is the program's code, GPL-3.0-or-later. Pictures, sounds, fonts, test
# data and files with no comment syntax take no header: add them to .reuse/dep5
# (and to dist/copyright when the package ships them) instead. `reuse lint`
# then tells whether every file is covered.
set -eu
holder="2026 The Vodnak 2 developers"
# Spelt in two parts, so that reuse does not read this script's own lines as tags.
tag=SPDX
status=0
for file in "$@"; do
    if grep -q "$tag-License-Identifier:" "$file" 2>/dev/null; then
        continue
    fi
    case "$file" in
    dist/*.desktop | dist/*.metainfo* | */dist/*.desktop | */dist/*.metainfo*) licence=CC0-1.0 ;;
    *) licence=GPL-3.0-or-later ;;
    esac
    # Comment start and end, whether a blank line follows, and where the
    # header goes (after the first line, or first).
    end="" blank=1 after=0
    case "$file" in
    *.cpp | *.h) start="//" ;;
    *.md) start="<!--" end=" -->" ;;
    *.xml | *.xml.in | *.svg) start="<!--" end=" -->" ;;
    *.[1-9] | *.[1-9].in) start='.\"' blank=0 ;;
    *.sh | *.py | *.cmake | *CMakeLists.txt | *.txt.in | *.supp | *.desktop | *.toml | *.yml | *.yaml | *.lintian-overrides | \
        */.clang-format | .clang-format | */.gitignore | .gitignore | */.ci/run | .ci/run) start="#" ;;
    *)
        if head -n 1 "$file" | grep -q '^#!'; then
            start="#"
        else
            echo "spdx-header: $file: no comment syntax known; list it in .reuse/dep5" >&2
            status=1
            continue
        fi
        ;;
    esac
    head -n 1 "$file" | grep -q -e '^#!' -e '^<?xml' && after=1
    tmp=$(mktemp)
    {
        [ "$after" = 1 ] && head -n 1 "$file"
        printf '%s %s-FileCopyrightText: %s%s\n' "$start" "$tag" "$holder" "$end"
        printf '%s %s-License-Identifier: %s%s\n' "$start" "$tag" "$licence" "$end"
        [ "$blank" = 1 ] && echo
        tail -n +$((after + 1)) "$file"
    } >"$tmp"
    # Keep the file's own mode (scripts stay executable).
    cat "$tmp" >"$file"
    rm -f "$tmp"
done
exit $status
