#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The game as a player gets it: installed with cmake --install into a temporary
# prefix, the prefix moved elsewhere, and the installed program started from an
# empty folder on a real X server (Xvfb with openbox) with a PulseAudio null
# sink. Checks the installed files and their validators, the command line's
# exit codes without a display, the menu picture drawn at the field's corner
# with no error box and the music playing, and the one message of a program
# whose pictures and sounds are gone; and the launcher, which a desktop menu
# starts with a login session's PATH, from any prefix.
#   tests/installed_program.sh <build folder>
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
. "$(dirname "$0")/../tools/desktop.sh"
app=cz.mlhovar.vodnak2

# ---- installed files --------------------------------------------------------
cmake --install "$build" --prefix "$work/installed" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "cmake --install failed"; }
mv "$work/installed" "$work/moved"   # the program must find its data from where it lies
prefix=$work/moved
for f in games/vodnak2 share/vodnak2/img/menu.jpg share/vodnak2/img/level6/Pozadi.jpg \
    share/vodnak2/img/vlastni share/vodnak2/snd/music.wav share/applications/$app.desktop \
    share/metainfo/$app.metainfo.xml share/icons/hicolor/48x48/apps/$app.png \
    share/icons/hicolor/scalable/apps/$app.svg share/man/man6/vodnak2.6 \
    share/doc/vodnak2/copyright share/doc/vodnak2/ComicNeue-OFL.txt share/vodnak2/locale/en.mo \
    share/vodnak2/locale/de.mo share/man/de/man6/vodnak2.6; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/games/vodnak2" ] || fail "the program is not executable"
# SDL_mixer and the forty libraries it brings are loaded when the sound starts,
# not by every start of the program.
ldd "$prefix/games/vodnak2" | grep -i sdl && fail "the program links SDL"
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/48x48/apps/$app.png")" = 48x48 ] \
    || fail "the 48x48 icon is not 48 x 48"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$app.svg" || fail "the scalable icon is not SVG"
desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate"
grep -q "^Icon=$app$" "$prefix/share/applications/$app.desktop" || fail "the launcher names another icon"
grep -q "^Categories=Game;ArcadeGame;$" "$prefix/share/applications/$app.desktop" || fail "categories"
grep -q "^Comment\[cs\]=" "$prefix/share/applications/$app.desktop" || fail "no Czech comment"
grep -q "^Comment\[de\]=" "$prefix/share/applications/$app.desktop" || fail "no German comment"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$work/as.log" 2>&1 \
    || { cat "$work/as.log"; fail "appstreamcli validate"; }
grep -q '<content_rating type="oars-1.1">' "$prefix/share/metainfo/$app.metainfo.xml" || fail "no OARS rating"
grep -Eq '<release version="[0-9.]+" date="[0-9]{4}-[0-9]{2}-[0-9]{2}"' "$prefix/share/metainfo/$app.metainfo.xml" \
    || fail "no release with a date"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/vodnak2.6" >"$work/man.txt" 2>"$work/man.err" \
    || fail "man cannot show the manual page"
[ -s "$work/man.err" ] && { cat "$work/man.err"; fail "the manual page has warnings"; }
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES; do
    grep -q "^$section" "$work/man.txt" || fail "the manual page has no $section"
done
for word in Default.vd2 F1 Esc --help --version --lang LANG Jazyk; do
    grep -q -- "$word" "$work/man.txt" || fail "the manual page does not mention $word"
done
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/de/man6/vodnak2.6" >"$work/man-de.txt" \
    2>"$work/man-de.err" || fail "man cannot show the German manual page"
[ -s "$work/man-de.err" ] && { cat "$work/man-de.err"; fail "the German manual page has warnings"; }
for word in BESCHREIBUNG OPTIONEN DATEIEN Default.vd2 --lang LANGUAGE Jazyk Pimpf; do
    grep -q -- "$word" "$work/man-de.txt" || fail "the German manual page does not mention $word"
done

# ---- the launcher's program, for each kind of prefix -------------------------
# A desktop menu runs Exec with the PATH of a login session. /usr/games and
# /usr/local/games are on it, so there the launcher names the program alone
# (as Debian wants it); from any other prefix it names the program's path.
login_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
launcher_program() { python3 "$source/tests/support/launcher_program.py" "$@"; }
for case in "/usr|vodnak2" "/usr/local|vodnak2" "/opt/Vodník 2|\"/opt/Vodník 2/games/vodnak2\""; do
    at=${case%%|*}
    DESTDIR=$work/stage cmake --install "$build" --prefix "$at" >"$work/stage.log" 2>&1 \
        || { cat "$work/stage.log"; fail "cmake --install --prefix $at failed"; }
    staged=$work/stage$at/share/applications/$app.desktop
    exec_line=$(grep '^Exec=' "$staged")
    [ "$exec_line" = "Exec=${case#*|}" ] || fail "installed into $at, the launcher says $exec_line"
    desktop-file-validate "$staged" || fail "desktop-file-validate, installed into $at"
    rm -rf "$work/stage"
done

# ---- command line, without any display --------------------------------------
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb HOME="$work" "$prefix/games/vodnak2" "$@" \
    >"$work/stdout" 2>"$work/stderr"; }
run --help; code=$?
[ "$code" = 0 ] || fail "--help exits $code"
grep -q "^Usage: vodnak2" "$work/stdout" && [ ! -s "$work/stderr" ] || fail "--help does not print to standard output only"
# The languages are the installed catalogues, each named by its own.
grep -q "de (Deutsch)" "$work/stdout" && grep -q "en (English)" "$work/stdout" \
    || fail "--help does not list the installed catalogues' languages"
run --version; code=$?
[ "$code" = 0 ] || fail "--version exits $code"
grep -Eqx "vodnak2 [0-9]+\.[0-9]+\.[0-9]+" "$work/stdout" && [ ! -s "$work/stderr" ] || fail "--version prints $(cat "$work/stdout")"
run --no-such-option; code=$?
[ "$code" = 2 ] || fail "an unknown option exits $code"
[ ! -s "$work/stdout" ] && grep -q "^Usage: vodnak2" "$work/stderr" || fail "an unknown option does not give the usage on standard error"

# ---- the installed program on a real X server -------------------------------
start_x 1280x1024
start_wm
start_sound installed
mkdir -p "$work/empty"

# The visible top-level windows of the game.
windows() { xdotool search --onlyvisible --pid "$game" --name "." 2>/dev/null; }

cd "$work/empty"
start_game "$prefix/games/vodnak2"
for i in $(seq "$patience"); do xwininfo -name "--- Vodnak 2 ---" >/dev/null 2>&1 && break; sleep 0.1; done
xwininfo -name "--- Vodnak 2 ---" >/dev/null 2>&1 || fail "no window titled --- Vodnak 2 ---"
sleep 2
kill -0 "$game" 2>/dev/null || fail "the game ended by itself"
[ "$(windows | wc -l)" = 1 ] || fail "more than the game's window is open: an error box?"
[ -z "$(ls -A "$work/empty")" ] || fail "the game wrote into its working folder: $(ls -A "$work/empty")"
xwininfo -id "$(windows)" >"$work/win"
left=$(sed -n 's/.*Absolute upper-left X: *//p' "$work/win")
top=$(sed -n 's/.*Absolute upper-left Y: *//p' "$work/win")
width=$(sed -n 's/.*Width: //p' "$work/win")
height=$(sed -n 's/.*Height: //p' "$work/win")
[ "$width" -ge 1200 ] || fail "the window is not maximised (width $width)"
# The field's corner is where the start-up pass puts the villain: the middle
# of the window less half the field.
x=$((left + width / 2 - 340)); y=$((top + height / 2 - 210))
import -window root "$work/screen.png" 2>/dev/null || fail "no screenshot"
# The left edge of the menu picture carries no control: it must show the
# picture itself, pixel for pixel as read from the installed file.
convert "$work/screen.png" -crop "120x420+$x+$y" +repage "$work/shown.png"
convert "$prefix/share/vodnak2/img/menu.jpg" -crop 120x420+0+0 +repage "$work/menu.png"
difference=$(compare -metric RMSE "$work/shown.png" "$work/menu.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
awk "BEGIN { exit !($difference < 0.03) }" || fail "the menu picture is not at the field's corner (difference $difference)"
grep -q "no sound device" "$work/out" && fail "no sound through the sound server"
pactl list short sink-inputs 2>/dev/null | grep -q . || fail "no music is playing on the sound server"
kill "$game"; wait "$game" 2>/dev/null; game=""

# ---- in English, with the catalogue from the installed data folder ----------
(cd "$source" && tests/x11_language.sh "$prefix/games/vodnak2" en_US.UTF-8 en) >"$work/lang.log" 2>&1 \
    || { cat "$work/lang.log"; fail "the installed program does not speak English"; }

# ---- installed into ~/.local, started by its launcher ------------------------
# As `gio launch` (GLib, as GNOME's and other menus) starts it, with a login
# session's PATH, which has no ~/.local/games.
cmake --install "$build" --prefix "$HOME/.local" >"$work/install-home.log" 2>&1 \
    || { cat "$work/install-home.log"; fail "cmake --install --prefix ~/.local failed"; }
launcher=$HOME/.local/share/applications/$app.desktop
started=$(launcher_program "$launcher" "$login_path") || fail "the ~/.local launcher's program is not found"
[ "$started" = "$HOME/.local/games/vodnak2" ] || fail "the ~/.local launcher starts $started"
(cd "$work/empty" && env PATH="$login_path" gio launch "$launcher") >"$work/gio.log" 2>&1 \
    || { cat "$work/gio.log"; fail "gio launch cannot start the ~/.local launcher"; }
wait_for "$patience" sh -c 'xdotool search --name "^--- Vodnak 2 ---$" | grep -q .' || fail "the launcher opened no game window"
launched=$(xdotool search --name "^--- Vodnak 2 ---$" getwindowpid 2>/dev/null | head -n 1)
[ -n "$launched" ] && [ "$(readlink "/proc/$launched/exe")" = "$HOME/.local/games/vodnak2" ] \
    || fail "the window is not the ~/.local program's"
kill "$launched"
wait_for "$patience" sh -c "! kill -0 $launched" || fail "the launched game did not end"

# ---- no pictures and sounds: one message naming the folders tried ------------
mkdir -p "$work/bare/games"
cp "$prefix/games/vodnak2" "$work/bare/games/"
start_game "$work/bare/games/vodnak2"
for i in $(seq "$patience"); do [ "$(windows | wc -l)" -ge 1 ] && break; sleep 0.1; done
sleep 1
[ "$(windows | wc -l)" = 1 ] || fail "not exactly one window for missing data: $(windows | wc -l)"
xwininfo -id "$(windows)" >"$work/win"
[ "$(sed -n 's/.*Width: //p' "$work/win")" -lt 1000 ] || fail "the game opened its window without its data"
grep -q "cannot find its pictures and sounds" "$work/out" && grep -q "$work/bare/share/vodnak2" "$work/out" \
    || fail "the message does not name the folder tried"
xdotool key --window "$(windows)" Return
for i in $(seq "$patience"); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
wait "$game"; code=$?; game=""
[ "$code" = 1 ] || fail "the program without data exits $code"
echo "PASS: installed files valid, the launcher starts the program from /usr, /usr/local, ~/.local and a folder with a space, exit codes 0/0/2, menu drawn from an empty folder with music, English from the installed catalogue, one message without data"
