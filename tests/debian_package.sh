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

lintian --display-info --pedantic --fail-on error,warning,info,pedantic "$deb" >"$work/lintian.log" 2>&1
code=$?
cat "$work/lintian.log"
[ "$code" = 0 ] || fail "lintian has something to say about $(basename "$deb")"
echo "PASS: $(basename "$deb"): lintian --pedantic has nothing to say; /usr/games/vodnak2; Depends: $depends"
