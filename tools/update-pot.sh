#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Collects every text the game shows from the code into the template
# po/vodnak2.pot, then brings each catalogue po/<language>.po up to date with it
# (new texts are added untranslated, texts gone from the code are kept as
# obsolete, changed ones are marked fuzzy). Run it after changing a text in the
# code, and commit the template and the catalogues together.
#
# With --template-only FILE it writes the template to FILE and changes nothing
# else (the test of the catalogues compares that with po/vodnak2.pot).
set -e
cd "$(dirname "$0")/.."
output=po/vodnak2.pot
if [ "$1" = "--template-only" ]; then
    output=$2
fi
sources=$(find main.cpp shell game levels scores platform/runtime/LanguageCatalogues.cpp -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
# The look-up functions of platform/include/Language.h are the keywords;
# "TRANSLATORS:" comments just above a text reach the translator.
xgettext --language=C++ --from-code=UTF-8 --no-wrap --sort-by-file --add-location=file \
    --keyword= --keyword=Tr --keyword=TrIn:1c,2 --keyword=TrMark --keyword=TrMarkIn:1c,2 \
    --add-comments=TRANSLATORS: \
    --package-name=vodnak2 --package-version="$(sed -n 's/^project(vodnak2 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" \
    --msgid-bugs-address="vodnak2@mlhovar.cz" --copyright-holder="Mlhovar" \
    --output="$output" $sources
[ "$output" = po/vodnak2.pot ] || exit 0
# The template's creation date changes at every run; keep the one of the last
# commit when nothing else changed, so that an unchanged text gives no diff.
if git diff --quiet -I'^"POT-Creation-Date:' -- po/vodnak2.pot 2>/dev/null; then
    git checkout -- po/vodnak2.pot 2>/dev/null || true
fi
for po in po/*.po; do
    [ -e "$po" ] || continue
    msgmerge --quiet --update --backup=none --no-wrap --add-location=file "$po" po/vodnak2.pot
done
