#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package as a distribution would take it: cpack makes it from the
# build folder into a temporary folder, and lintian reads it with its
# informational and pedantic tags shown. No tag may remain, not even an
# informational or pedantic one, other than those the package overrides with
# its reason (dist/vodnak2.lintian-overrides). The program lies in /usr/games,
# the launcher names it alone (/usr/games is on every login PATH), and Depends
# names each package once.
#   tests/debian_package.sh <build folder>
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v lintian >/dev/null || fail "lintian is missing: run tools/install-deps.sh"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack could not make the package"; }
deb=$(ls "$work"/out/vodnak2_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "cpack made no vodnak2_*.deb"; }

dpkg-deb -c "$deb" >"$work/contents"
grep -q ' \./usr/games/vodnak2$' "$work/contents" || fail "the program is not in /usr/games"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/cz.mlhovar.vodnak2.desktop >"$work/launcher" \
    || fail "the package has no launcher"
grep -qx 'Exec=vodnak2' "$work/launcher" || fail "the launcher says $(grep '^Exec=' "$work/launcher")"
depends=$(dpkg-deb -f "$deb" Depends)
twice=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | sort | uniq -d)
[ -z "$twice" ] || fail "Depends names $twice more than once: $depends"

# The package's copyright file labels what it installs from the source tree
# with the licence the source tree gives it (.reuse/dep5): the catalogues in
# locale/ as po/, the pictures and sounds as img/ and snd/. In both files the
# last stanza whose pattern matches a path decides.
licence_in() { # <DEP-5 file> <path>
    awk -v path="$2" 'BEGIN { RS = ""; FS = "\n" }
    {
        files = ""; licence = ""; inFiles = 0
        for (i = 1; i <= NF; i++) {
            if ($i ~ /^Files:/) { files = substr($i, 7); inFiles = 1; continue }
            if (inFiles && $i ~ /^[ \t]/) { files = files " " $i; continue }
            inFiles = 0
            if ($i ~ /^License:/ && licence == "") { licence = substr($i, 9); gsub(/^[ \t]+|[ \t]+$/, "", licence) }
        }
        n = split(files, patterns, /[ \t]+/)
        for (j = 1; j <= n; j++) {
            if (patterns[j] == "") continue
            re = patterns[j]; gsub(/\./, "[.]", re); gsub(/\*/, ".*", re); gsub(/\?/, ".", re)
            if (path ~ ("^" re "$")) found = licence
        }
    }
    END { print found }' "$1"
}
dpkg-deb -x "$deb" "$work/root"
copyright="$work/root/usr/share/doc/vodnak2/copyright"
source=$(cd "$(dirname "$0")/.." && pwd)
checked=0
for installed in $(sed -n 's|.* \./\(usr/share/vodnak2/[^ ]*[^/]\)$|\1|p' "$work/contents"); do
    case "$installed" in
    usr/share/vodnak2/locale/*.mo) from=po/$(basename "$installed" .mo).po ;;
    *) from=${installed#usr/share/vodnak2/} ;;
    esac
    packaged=$(licence_in "$copyright" "$installed")
    tree=$(licence_in "$source/.reuse/dep5" "$from")
    [ -n "$tree" ] || fail "the source tree's .reuse/dep5 names no licence for $from"
    [ "$packaged" = "$tree" ] || fail "the package's copyright labels $installed $packaged, its source $from is $tree"
    checked=$((checked + 1))
done
[ "$checked" -gt 0 ] || fail "no file of usr/share/vodnak2 found in the package"

lintian --display-info --pedantic --fail-on error,warning,info,pedantic "$deb" >"$work/lintian.log" 2>&1
code=$?
cat "$work/lintian.log"
[ "$code" = 0 ] || fail "lintian has something to say about $(basename "$deb")"
echo "PASS: $(basename "$deb"): lintian --pedantic has nothing to say; $checked data files licensed as in the tree; /usr/games/vodnak2; Depends: $depends"
