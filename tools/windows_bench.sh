#!/bin/sh
# Figures of the Windows game under Wine beside the Linux build of the same
# sources, on this machine: the time from start to the mapped window (Wine's
# server already running, and started anew), the processor time of the idle
# game's own process and of Wine's processes apart, and the sizes of what a
# player downloads.
#   windows_bench.sh [BUILD_FOLDER] [RUNS]     (after tools/build.sh windows)
cd "$(dirname "$0")/.." || exit 2
build=$(cd "${1:-build-windows}" && pwd)
runs="${2:-5}"
# The native build that the Windows build took its generators from.
host=$(sed -n 's/^GLIMBO_HOST_TOOLS:[A-Z]*=//p' "$build/CMakeCache.txt")
probe="$host/x11_probe"
. tests/real_program.sh
. tools/bench_functions.sh
. tests/windows/wine.sh
use_wine "$work/prefix"
start_virtual_display
openbox >/dev/null 2>&1 &
mkdir "$work/linux" "$work/win"
cp "$host/glimbo" "$work/linux/"
cp "$build/portable/"* "$work/win/"

echo "Making a new Wine prefix (once)..."
env -u DISPLAY wineboot --init >/dev/null 2>&1
end_wine
wine_cold=$(for i in $(seq "$runs"); do end_wine; mapped_ms "$probe" Glimbo wine "$work/win/glimbo.exe"; done | median)
wineserver -p >/dev/null 2>&1 </dev/null
mapped_ms "$probe" Glimbo wine "$work/win/glimbo.exe" >/dev/null
wine_warm=$(for i in $(seq "$runs"); do mapped_ms "$probe" Glimbo wine "$work/win/glimbo.exe"; done | median)
linux=$(for i in $(seq "$runs"); do mapped_ms "$probe" Glimbo "$work/linux/glimbo"; done | median)
echo "start to mapped window, median of $runs: Linux $linux ms, Wine $wine_warm ms (server running), $wine_cold ms (new server)"

hz=$(getconf CLK_TCK)
idle_seconds=20
SDL_AUDIODRIVER=dummy "$work/linux/glimbo" >/dev/null 2>&1 &
game=$!
until "$probe" find Glimbo >/dev/null 2>&1; do sleep 0.01; done
sleep 3
before=$(ticks "$game")
sleep "$idle_seconds"
linux_idle=$(awk -v t=$(($(ticks "$game") - before)) -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
"$probe" close Glimbo >/dev/null 2>&1
wait "$game"
SDL_AUDIODRIVER=dummy wine "$work/win/glimbo.exe" >/dev/null 2>&1 &
game=$!
until "$probe" find Glimbo >/dev/null 2>&1; do sleep 0.01; done
sleep 3
# The game's own process, and every other process of this prefix's Wine.
exe=$(pgrep -n -f "$work/win/glimbo.exe" | head -n 1)
for pid in $(pgrep -f -x '.*(wineserver|\.exe).*'); do
    grep -qs "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" || [ "$(readlink "/proc/$pid/cwd")" = "$WINEPREFIX" ] || continue
    [ "$pid" = "$exe" ] || others="$others $pid"
done
sum_ticks() { total=0; for pid in "$@"; do total=$((total + $(ticks "$pid"))); done; echo $total; }
game_before=$(ticks "$exe")
others_before=$(sum_ticks $others)
sleep "$idle_seconds"
game_idle=$(awk -v t=$(($(ticks "$exe") - game_before)) -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
wine_idle=$(awk -v t=$(($(sum_ticks $others) - others_before)) -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
"$probe" close Glimbo >/dev/null 2>&1
wait "$game"
game=""
echo "idle processor, over $idle_seconds s: Linux game $linux_idle %, Wine: the game's process $game_idle %, Wine's own processes$(echo "$others" | wc -w | awk '{ printf " (%d)", $1 }') $wine_idle % of a core"
end_wine

size() { stat -c %s "$1" | awk '{ printf "%.2f MB (%d bytes)", $1 / 1e6, $1 }'; }
echo "glimbo.exe: $(size "$build/portable/glimbo.exe")"
echo "zip: $(size "$(ls "$build"/glimbo-*-windows-x64.zip)")"
echo "installer: $(size "$(ls "$build"/glimbo-*-setup.exe)")"
