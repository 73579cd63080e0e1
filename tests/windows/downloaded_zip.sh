#!/bin/sh
# The zip a player downloads, under Wine: unpacked into a new folder, it
# holds the game in one folder of its own name with the licence and the
# read-me (Windows line ends); the game starts from there, its main screen
# shows, a click on Level and the key 7 choose level 7, whose 10 x 10 board
# is drawn and saved into GLIMBO.CFG beside the exe; q ends it with status 0.
#   downloaded_zip.sh ZIP X11_PROBE WINE_PREFIX VERSION
ZIP="$1"
PROBE="$2"
. "$(dirname "$0")/../real_program.sh"
. "$(dirname "$0")/wine.sh"
use_own_wine "$3"

mkdir "$work/downloads"
(cd "$work/downloads" && cmake -E tar xf "$ZIP") || fail "could not unpack $ZIP"
folder="$work/downloads/glimbo-$4-windows-x64"
[ "$(ls -A "$work/downloads")" = "glimbo-$4-windows-x64" ] ||
    fail "the zip does not unpack into one folder glimbo-$4-windows-x64: $(ls -A "$work/downloads")"
listing=$(cd "$folder" && ls -A | sort | tr '\n' ' ')
expected="LICENSE.txt README.txt change.wav end_game.wav glimbo.exe glimbo.wav new_game.wav score.wav slide.wav "
[ "$listing" = "$expected" ] || note_failure "the zip holds '$listing', not '$expected'"
for text in LICENSE.txt README.txt; do
    [ -s "$folder/$text" ] || continue
    lines=$(wc -l <"$folder/$text")
    [ "$lines" -gt 5 ] && [ "$(grep -c "$(printf '\r')\$" "$folder/$text")" = "$lines" ] ||
        note_failure "$text does not end each of its lines with CR LF"
done
grep -q 'GLIMBO.CFG' "$folder/README.txt" 2>/dev/null && grep -q '%APPDATA%\\Glimbo' "$folder/README.txt" ||
    note_failure "README.txt does not say where GLIMBO.CFG is kept"

start_virtual_display
start_window_manager
start_under_wine "$folder/glimbo.exe" "$work/game.log" "$PROBE"
sleep 0.5
wait_for_game_window "$PROBE"
x=${position% *}
y=${position#* }
check_pixel 56 50 0040A4 "the title panel's face"
check_pixel 190 20 640064 "the background beside the title panel"
check_pixel 190 400 640064 "the background below the level 1 board"

# The Level button (50, 220)-(170, 260), pressed with the mouse; then 7.
xdotool search --name '^Glimbo$' windowactivate --sync >/dev/null 2>&1
xdotool mousemove $((x + 110)) $((y + 240)) mousedown 1
sleep 0.3
xdotool mouseup 1
wait_until 20 level_box_shown "$PROBE" "$x" "$y" || fail "the Level button showed no level box"
xdotool key 7
saved() { [ -f "$folder/GLIMBO.CFG" ]; }
wait_until 20 saved
[ "$(stat -c %s "$folder/GLIMBO.CFG" 2>/dev/null)" = 1000 ] || fail "no 1000-byte GLIMBO.CFG beside the exe"
[ "$(od -An -tu1 -N1 "$folder/GLIMBO.CFG" | tr -d ' ')" = 10 ] || note_failure "GLIMBO.CFG does not hold level 7"
# The 10 x 10 board at (190, 20): the outlines of its tiles 1 and 91, and
# the empty cell in the corner, once the first outline is drawn.
board_drawn() { [ "$("$PROBE" pixel $((x + 190)) $((y + 20)))" = 000000 ]; }
wait_until 20 board_drawn
check_pixel 190 20 000000 "the outline of the level 7 board's tile 1"
check_pixel 190 400 000000 "the outline of the level 7 board's tile 91"
check_pixel 570 400 640064 "the empty cell of the level 7 board"
[ -d "$folder/SOUNDS" ] && [ "$(ls "$folder/SOUNDS" | wc -l)" = 6 ] || note_failure "the six effects are not in SOUNDS"

quit_with_q
end_wine
finish "downloaded zip under Wine: unpacked with its licence and read-me, played from there, level 7 saved beside the exe"
