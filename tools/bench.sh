#!/bin/sh
# Prints the game's performance figures, measured in real windows under a
# virtual X server: drawing and presenting, the scramble and a slide, then the
# running game's processor use (idle, and with a box open) and its memory.
#   tools/bench.sh [BUILD_DIR]
BUILD="${1:-build}"
BUILD=$(cd "$BUILD" && pwd)
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for i in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

"$BUILD/bench"

cp "$BUILD/glimbo" "$BUILD"/*.wav "$work/" 2>/dev/null
"$work/glimbo" >/dev/null 2>&1 &
game=$!
sleep 2
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
measure() {
    before=$(cpu_ticks); sleep 5; after=$(cpu_ticks)
    echo "$1: $(echo "$before $after $(getconf CLK_TCK)" | awk '{printf "%.1f", ($2 - $1) * 100 / $3 / 5}') % of one core over 5 s"
}
measure "idle main loop"
if command -v xdotool >/dev/null; then
    xdotool key b
    sleep 0.5
    measure "best-times box open"
    xdotool key Return
fi
echo "resident memory of the running game: $(awk '/VmRSS/ {print $2, $3}' "/proc/$game/status")"
kill "$game"
wait "$game" 2>/dev/null
kill "$xvfb"
rm -rf "$work"
