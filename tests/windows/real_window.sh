#!/bin/sh
# The real Windows program under Wine, in a window of a virtual X server
# with a window manager: its main screen is the Linux build's pixel for
# pixel; a level chosen is saved beside the exe; Start scrambles; a tile
# slides; F11 and Alt+Enter switch fullscreen and back; q ends it with
# status 0.
#   real_window.sh PORTABLE_FOLDER LINUX_GLIMBO X11_PROBE WINE_PREFIX
PORTABLE="$1"
LINUX_GLIMBO="$2"
PROBE="$3"
. "$(dirname "$0")/../real_program.sh"
. "$(dirname "$0")/wine.sh"
use_own_wine "$4"
show_failure() {
    for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done
}
start_virtual_display
# Without a window manager Wine waits 2 s in SDL_DestroyWindow at the end.
start_window_manager

# grab_client FILE: the window's 640 x 480 client area as a PNG picture.
grab_client() {
    "$PROBE" grab ${position% *} ${position#* } 640 480 1 "$1" || fail "could not read the screen"
}
# grab_settled FILE: the client area once the window has come to rest (the
# window manager takes it on, then the game centres its frame) and shows its
# picture (a window just taken on is black until the game draws it again):
# two grabs 0.3 s apart at the place found anew each time that are the same,
# with the background at (5, 5) before and after them.
background_shown() {
    [ "$("$PROBE" pixel $((${position% *} + 5)) $((${position#* } + 5)))" = 640064 ]
}
at_rest() {
    wait_for_game_window "$PROBE"
    background_shown || return 1
    grab_client "$1"
    sleep 0.3
    wait_for_game_window "$PROBE"
    grab_client "$work/again.png"
    cmp -s "$1" "$work/again.png" && background_shown
}
grab_settled() {
    wait_until 30 at_rest "$1" || fail "the window did not come to rest"
}
key() {
    xdotool search --name '^Glimbo$' windowactivate --sync >/dev/null 2>&1
    xdotool key "$1"
}

# The Linux build's main screen, to compare with.
mkdir "$work/linux"
cp "$LINUX_GLIMBO" "$work/linux/glimbo"
SDL_AUDIODRIVER=dummy "$work/linux/glimbo" >"$work/linux.log" 2>&1 &
game=$!
wait_for_game_window "$PROBE"
[ -n "$position" ] || fail "the Linux build showed no window"
wait_for_background "$PROBE" $((${position% *} + 5)) $((${position#* } + 5))
grab_settled "$work/linux.png"
# Close requests until it has ended: one that comes while the window
# manager is still taking the window on may go unseen.
for i in $(seq 40); do
    kill -0 "$game" 2>/dev/null || break
    "$PROBE" close Glimbo >/dev/null 2>&1
    sleep 0.25
done
# The Linux build is only the picture to compare with here (its ways out
# are the xvfb tests'): one that has not ended by now is ended.
kill -0 "$game" 2>/dev/null && kill -TERM "$game"
wait "$game"
game=""

# The Windows program as a player unzips it.
mkdir "$work/win"
cp "$PORTABLE"/glimbo.exe "$work/win/" && copy_effects "$PORTABLE" "$work/win"
start_under_wine "$work/win/glimbo.exe" "$work/wine.log" "$PROBE"
sleep 0.3
# Where the window is now: once its frame is known it is moved so that the
# frame is centred, which may come after the first picture.
wait_for_game_window "$PROBE"
x=${position% *}
y=${position#* }
wait_for_background "$PROBE" $((x + 5)) $((y + 5))
# Points of the main screen, window coordinates, and their colours.
check_pixel 5 5 640064 "background"
check_pixel 639 479 640064 "the page's bottom-right corner"
check_pixel 50 20 000000 "title panel outline"
check_pixel 56 50 0040A4 "title panel face"
check_pixel 115 200 000000 "score field"
check_pixel 94 273 00FF00 "the marked B of Best"
check_pixel 310 140 000000 "first tile's outline"
check_pixel 450 280 640064 "the empty cell"
# The window manager may still move the window just taken on, and beside
# other Wine programs on two cores the picture may come late: it is compared
# once the window is at rest, again for up to 30 s.
same_as_linux() {
    grab_settled "$work/win.png"
    cmp -s "$work/linux.png" "$work/win.png"
}
wait_until 30 same_as_linux || note_failure "the main screen differs from the Linux build's"
x=${position% *}
y=${position#* }
[ -d "$work/win/SOUNDS" ] || note_failure "no SOUNDS folder beside the exe"
[ -e "$work/win/glimbo.wav" ] && note_failure "the effects are still beside the exe"

# Level 5: an 8 x 8 board at (230, 60), saved at once beside the exe.
# The level box is waited for before its key is pressed.
key l
wait_until 20 level_box_shown "$PROBE" "$x" "$y" || fail "l showed no level box"
key 5
saved() { [ -f "$work/win/GLIMBO.CFG" ]; }
wait_until 20 saved
[ "$(stat -c %s "$work/win/GLIMBO.CFG" 2>/dev/null)" = 1000 ] || fail "no 1000-byte GLIMBO.CFG beside the exe"
[ "$(od -An -tu1 -N1 "$work/win/GLIMBO.CFG" | tr -d ' ')" = 8 ] || note_failure "GLIMBO.CFG does not hold level 5"
box_closed() { ! level_box_shown "$PROBE" "$x" "$y"; }
wait_until 20 box_closed || fail "the level box stayed after 5"

# cell_colour ROW COLUMN: the colour at the middle of a cell of the board.
cell_colour() {
    "$PROBE" pixel $((x + 230 + 40 * $2 + 20)) $((y + 60 + 40 * $1 + 20))
}
# Start: the start sound, then the scramble; the empty cell leaves the
# bottom-right corner.
key s
scrambled() { [ "$(cell_colour 7 7)" != 640064 ]; }
wait_until 30 scrambled
[ "$(cell_colour 7 7)" != 640064 ] || fail "Start did not scramble the board"
# empty_cells: the rows and columns ("R C;") of the cells whose middle shows
# the background, all 64 read in one look at the screen.
empty_cells() {
    points=""
    for row in 0 1 2 3 4 5 6 7; do
        for column in 0 1 2 3 4 5 6 7; do
            points="$points $((x + 230 + 40 * column + 20)) $((y + 60 + 40 * row + 20))"
        done
    done
    # shellcheck disable=SC2086
    "$PROBE" pixel $points | awk '$1 == "640064" {printf "%d %d;", (NR - 1) / 8, (NR - 1) % 8}'
}
# The scramble is over once one cell alone is empty, the same in two looks.
scramble_over() {
    first=$(empty_cells)
    [ -n "$first" ] && [ "${first%;}" = "${first%%;*}" ] || return 1
    sleep 0.2
    [ "$(empty_cells)" = "$first" ]
}
wait_until 30 scramble_over || fail "no empty cell after the scramble: $(empty_cells)"
empty=$(empty_cells)
empty=${empty%;}
row=${empty% *}
column=${empty#* }
# The tile beside it, pressed and held until it has slid in.
if [ "$column" -gt 0 ]; then tile_column=$((column - 1)); else tile_column=1; fi
xdotool mousemove $((x + 230 + 40 * tile_column + 20)) $((y + 60 + 40 * row + 20)) mousedown 1
slid() { [ "$(cell_colour "$row" "$column")" != 640064 ] && [ "$(cell_colour "$row" "$tile_column")" = 640064 ]; }
wait_until 20 slid
xdotool mouseup 1
[ "$(cell_colour "$row" "$column")" != 640064 ] || note_failure "the tile did not slide into the empty cell"
[ "$(cell_colour "$row" "$tile_column")" = 640064 ] || note_failure "the tile's cell is not empty after its slide"

# F11: fullscreen, the picture in the middle of the 1024 x 768 screen at 1x
# on black, the same as the window's; a click on Best opens its box there;
# Alt+Enter gives the window back where it was.
# The clock runs: the pictures are compared right of the score panel.
wait_for_game_window "$PROBE"
windowed="$position"
"$PROBE" grab $((${position% *} + 200)) ${position#* } 440 480 1 "$work/before.png" || fail "could not read the screen"
key F11
for i in $(seq 100); do
    [ "$(echo $("$PROBE" pixel 191 149 0 0 197 149))" = "000000 000000 640064" ] && break
    sleep 0.1
done
[ "$(echo $("$PROBE" pixel 191 149 0 0 197 149))" = "000000 000000 640064" ] ||
    fail "F11: no fullscreen picture at 192 144 on black: $(echo $("$PROBE" pixel 191 149 0 0 197 149)), window at $("$PROBE" find Glimbo)"
sleep 0.3
"$PROBE" grab $((192 + 200)) 144 440 480 1 "$work/full.png" || fail "could not read the screen"
cmp -s "$work/before.png" "$work/full.png" || note_failure "the fullscreen picture differs from the window's"
xdotool mousemove $((192 + 110)) $((144 + 280)) click 1
for i in $(seq 30); do [ "$("$PROBE" pixel $((192 + 200)) $((144 + 100)))" = 0040A4 ] && break; sleep 0.1; done
[ "$("$PROBE" pixel $((192 + 200)) $((144 + 100)))" = 0040A4 ] || note_failure "a click on Best in fullscreen opened no box"
key Return
sleep 0.5
key alt+Return
for i in $(seq 50); do [ "$("$PROBE" find Glimbo)" = "$windowed" ] && break; sleep 0.1; done
[ "$("$PROBE" find Glimbo)" = "$windowed" ] ||
    note_failure "after fullscreen the window is at $("$PROBE" find Glimbo), not $windowed"

# q ends the game with status 0.
key q
wait_for_end 100 "after q"
[ "$status" = 0 ] || note_failure "the game ended with status $status"
end_wine
finish "real window under Wine: main screen as on Linux, level saved, scrambled, a tile slid, fullscreen and back, status 0"
