#!/bin/sh
# The installed game, as a player gets it: builds the game the way the
# package build does, installs it into a temporary prefix that the player
# cannot write, checks that every file is there, starts it as an unprivileged
# user under a virtual X server, chooses a level, and checks where its files
# went; then makes the Debian package and runs the validators on it. The
# build is made by the platform's package preset (a cross build's game runs
# through $GLIMBO_EMULATOR).
#   install_test.sh SOURCE_DIR PACKAGE_BUILD_DIR X11_PROBE PACKAGE_PRESET
SOURCE="$1"
BUILD="$2"
PROBE="$3"
PRESET="$4"
. "$(dirname "$0")/real_program.sh"
chmod 755 "$work"

# The build of the package by the platform's package preset, kept between runs so that later
# ones take seconds.
(cd "$SOURCE" && cmake --preset "$PRESET" -B "$BUILD") >"$work/build.log" 2>&1 &&
    cmake --build "$BUILD" -j2 --target glimbo glimbo_install_files >>"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "the package build failed"; }

prefix="$work/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
id=io.github.glimbo.Glimbo
for file in games/glimbo share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/man/man6/glimbo.6.gz share/doc/glimbo/copyright share/doc/glimbo/changelog.gz \
            share/glimbo/SOUNDS/glimbo.wav share/glimbo/SOUNDS/change.wav share/glimbo/SOUNDS/new_game.wav \
            share/glimbo/SOUNDS/slide.wav share/glimbo/SOUNDS/score.wav share/glimbo/SOUNDS/end_game.wav; do
    [ -s "$prefix/$file" ] || fail "the install holds no $file"
done
[ -x "$prefix/games/glimbo" ] || fail "games/glimbo is not executable"
icon_bytes=0
for size in 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
    [ -s "$icon" ] || fail "no $size x $size icon"
    # Width, height, bit depth and colour type from the PNG header.
    header=$(od -An -tu1 -j16 -N10 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8, $9, $10}')
    [ "$header" = "$size $size 4 3" ] || fail "the $size icon is not $size x $size in 16 palette colours: $header"
    icon_bytes=$((icon_bytes + $(wc -c <"$icon")))
done
[ "$icon_bytes" -lt 8192 ] || fail "the icons take $icon_bytes bytes"
echo "icons: 5 sizes in $icon_bytes bytes"
gzip -t "$prefix/share/man/man6/glimbo.6.gz" || fail "the manual page is not a gzip file"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }

# The player: nobody when the test runs as root, who owns nothing of the
# install; otherwise the user running it, with the install made read-only.
if [ "$(id -u)" -eq 0 ]; then
    player=nobody
    as_player() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
else
    player=$(id -un)
    as_player() { "$@"; }
    chmod -R a-w "$prefix"
fi
mkdir -p "$work/home" "$work/xdg"
chown "$player" "$work/home" "$work/xdg" 2>/dev/null
as_player test -w "$prefix/games" && fail "the player can write the installed folder"
touch "$work/installed.stamp"

start_virtual_display

# Starts the installed game as the player, with the given XDG_DATA_HOME,
# the sound going into a file so that the effects can be heard in it.
start_game() {
    as_player env HOME="$work/home" XDG_DATA_HOME="$1" SDL_AUDIODRIVER=disk \
        SDL_DISKAUDIOFILE="$work/xdg/audio.raw" $GLIMBO_EMULATOR "$prefix/games/glimbo" >"$work/game.log" 2>&1 &
    game=$!
}

wait_main_screen() {
    wait_for_game_window "$PROBE"
    [ "$position" = "192 144" ] || fail "no window at 192 144 (found: '$position'); $(cat "$work/game.log")"
    wait_for_background "$PROBE" 197 149
    # The title panel and the first tile's outline of the main screen.
    [ "$("$PROBE" pixel $((192 + 56)) $((144 + 50)))" = 0040A4 ] || fail "no main screen"
    [ "$("$PROBE" pixel $((192 + 310)) $((144 + 140)))" = 000000 ] || fail "no board on the main screen"
}

# A save folder that does not exist yet, two levels down.
data_home="$work/xdg/new/data"
start_game "$data_home"
wait_main_screen
# A dock ties the window to its launcher by the window's class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
xdotool search --class "^$wm_class\$" >/dev/null || fail "no window of class $wm_class"
xdotool key l
sleep 0.5
xdotool key 3
sleep 0.5
end_game "$PROBE"
saved="$data_home/glimbo/GLIMBO.CFG"
[ -f "$saved" ] || fail "no GLIMBO.CFG in $data_home/glimbo; $(cat "$work/game.log")"
[ "$(wc -c <"$saved")" -eq 1000 ] || fail "GLIMBO.CFG is not 1000 bytes"
[ "$(od -An -tu1 -N1 "$saved" | tr -d ' ')" = 6 ] || fail "GLIMBO.CFG does not hold level 3 (board size 6)"
[ -z "$(ls -A "$data_home/glimbo" | grep -v '^GLIMBO.CFG$')" ] || fail "more than GLIMBO.CFG in the save folder: $(ls -A "$data_home/glimbo")"
# The start-up chime was read from the data folder and played.
[ -n "$(tr -d '\000' <"$work/xdg/audio.raw" 2>/dev/null | head -c 1)" ] || fail "no effect was played"
[ -z "$(find "$prefix" -newer "$work/installed.stamp")" ] || fail "the game changed its installed folder: $(find "$prefix" -newer "$work/installed.stamp")"

# An empty XDG_DATA_HOME means ~/.local/share.
start_game ""
wait_main_screen
xdotool key l
sleep 0.5
xdotool key 2
sleep 0.5
end_game "$PROBE"
[ "$(od -An -tu1 -N1 "$work/home/.local/share/glimbo/GLIMBO.CFG" 2>/dev/null | tr -d ' ')" = 5 ] ||
    fail "an empty XDG_DATA_HOME did not save into ~/.local/share/glimbo"

# A data folder the player cannot write ends the game at start, naming it.
mkdir -p "$work/locked"
chmod 555 "$work/locked"
as_player env HOME="$work/home" XDG_DATA_HOME="$work/locked" SDL_AUDIODRIVER=dummy \
    $GLIMBO_EMULATOR "$prefix/games/glimbo" >"$work/locked.log" 2>&1 &
game=$!
expected="Cannot create $work/locked/glimbo (error -13: access denied)"
for i in $(seq 100); do
    grep -qF "$expected" "$work/locked.log" && break
    sleep 0.1
done
grep -qF "$expected" "$work/locked.log" || fail "no '$expected' for an unwritable data folder: $(cat "$work/locked.log")"
# The same words in a box; closing it ends the game.
for i in $(seq 50); do
    "$PROBE" close "Glimbo - Error" 2>/dev/null && break
    sleep 0.1
done
for i in $(seq 50); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the game did not end after its error"
wait "$game" && fail "the game ended with status 0 after its error"
game=""
stop_virtual_display

# The Debian package of the same build, and what lintian says of it.
(cd "$BUILD" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
package=$(ls "$BUILD"/glimbo_*.deb | head -n 1)
[ -s "$package" ] || fail "no package was made"
dpkg-deb -f "$package" Depends | grep -q libsdl2-2.0-0 || fail "the package does not depend on SDL: $(dpkg-deb -f "$package" Depends)"
lintian --no-cfg --pedantic --fail-on error,warning,info,pedantic "$package" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian"; }

echo "installed game: all checks passed ($(wc -c <"$package") bytes of package)"
