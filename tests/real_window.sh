#!/bin/sh
# Starts the real program in a real X window under a virtual X server,
# checks what the window shows, asks it to close and checks that it ended.
#   real_window.sh GLIMBO X11_PROBE
GLIMBO="$1"
PROBE="$2"
work=$(mktemp -d)
. "$(dirname "$0")/virtual_display.sh"
cp "$GLIMBO" "$work/glimbo"

# A virtual X server on a free display.
start_virtual_display "$work"

fail() {
    echo "FAIL: $*"
    kill "$game" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
    exit 1
}

SDL_AUDIODRIVER=dummy "$work/glimbo" >"$work/game.log" 2>&1 &
game=$!
wait_for_game_window "$PROBE"
[ -n "$position" ] || fail "no window named Glimbo appeared"
# The client area is centred: ((1024 - 640) / 2, (768 - 480) / 2).
[ "$position" = "192 144" ] || fail "window at $position, not 192 144"
# The main screen follows once the sound folder and the settings are ready.
wait_for_background "$PROBE" $((192 + 5)) $((144 + 5))
sleep 0.2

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

"$PROBE" close Glimbo || fail "could not ask the window to close"
# Up to 10 s: a still-playing chime may be let finish first.
for i in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the program did not end after the close request"
wait "$game"
[ -d "$work/SOUNDS" ] || fail "no SOUNDS folder was made"
[ -e "$work/GLIMBO.CFG" ] && fail "a settings file was written"
kill "$xvfb" 2>/dev/null
rm -rf "$work"
echo "real window: all checks passed"
