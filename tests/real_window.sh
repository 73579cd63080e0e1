#!/bin/sh
# Starts the real program in a real X window under a virtual X server,
# checks what the window shows, asks it to close and checks that it ended.
# A cross build's game (started through $GLIMBO_EMULATOR) is given the build
# machine's NATIVE_GLIMBO too, whose main screen its own must equal byte for
# byte.
#   real_window.sh GLIMBO X11_PROBE [NATIVE_GLIMBO]
GLIMBO="$1"
PROBE="$2"
NATIVE="$3"
. "$(dirname "$0")/real_program.sh"
cp "$GLIMBO" "$work/glimbo"
start_virtual_display

SDL_AUDIODRIVER=dummy $GLIMBO_EMULATOR "$work/glimbo" >"$work/game.log" 2>&1 &
game=$!
wait_for_game_window "$PROBE"
[ -n "$position" ] || fail "no window named Glimbo appeared"
# The client area is centred: ((1024 - 640) / 2, (768 - 480) / 2).
[ "$position" = "192 144" ] || fail "window at $position, not 192 144"
# The main screen follows once the sound folder and the settings are ready.
wait_for_background "$PROBE" $((192 + 5)) $((144 + 5))

# Points of the main screen, window coordinates, and their colours.
check() {
    got=$("$PROBE" pixel $((192 + $1)) $((144 + $2)))
    [ "$got" = "$3" ] || fail "pixel ($1, $2) is $got, expected $3 ($4)"
}
check 5 5 640064 "background"
check 639 479 640064 "the page's bottom-right corner"
check 50 20 000000 "title panel outline"
check 56 50 0040A4 "title panel face"
check 115 200 000000 "score field"
check 94 273 00FF00 "the marked B of Best"
check 310 140 000000 "first tile's outline"
check 450 280 640064 "the empty cell"

"$PROBE" grab 192 144 640 480 1 "$work/main_screen.png" || fail "could not read the screen"

end_game "$PROBE"
[ -d "$work/SOUNDS" ] || fail "no SOUNDS folder was made"
[ -e "$work/GLIMBO.CFG" ] && fail "a settings file was written"
if [ -n "$NATIVE" ]; then
    grab_native_main_screen "$NATIVE" "$PROBE" "$work/native_screen.png"
    cmp -s "$work/main_screen.png" "$work/native_screen.png" || fail "the main screen differs from the native build's"
    echo "real window: the main screen is the native build's, byte for byte"
fi
echo "real window: all checks passed"
