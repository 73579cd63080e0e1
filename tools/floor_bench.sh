#!/bin/sh
# The game's figures beside a floor's, in one run: on the desktop the floor
# is a bare SDL2 program (tools/floor_window.cpp: a 640 x 480 window filled
# once, and the same with an audio device opened and paused), built here the
# way the game is built; in the browser a bare canvas page. Each line gives
# the game's figure, the floor's and their ratio (memory: the difference).
#   Linux, under a virtual X server, in alternating rounds: exec to the first
#     full picture with no sound device and with one (SDL_AUDIODRIVER, dummy
#     unless set); resident memory idle on the main screen and with the
#     directions box open, against the bare window with audio in the same
#     conditions; wake-ups a second when idle.
#   Browser (tools/floor_bench.js): first frame on a first and a later
#     visit, first-visit bytes and the longest task after the first frame of
#     the page against the bare canvas page (tools/floor_canvas.cpp).
#   Windows: glimbo.exe's bytes against the bare exe's, and the start to the
#     mapped window under Wine (its server running).
# A part whose build folder has no program is left out.
#   tools/floor_bench.sh [BUILD] [WEB_BUILD] [WINDOWS_BUILD] [ROUNDS]
#   (defaults build, build-browser, build-windows, 5)
cd "$(dirname "$0")/.." || exit 2
source_dir=$(pwd)
build=$(cd "${1:-build}" 2>/dev/null && pwd)
web=$(cd "${2:-build-browser}" 2>/dev/null && pwd)
windows=$(cd "${3:-build-windows}" 2>/dev/null && pwd)
rounds="${4:-5}"
device="${SDL_AUDIODRIVER:-dummy}"
. tests/real_program.sh
. tools/bench_functions.sh
. tools/presets.sh
floor_source="$source_dir/tools/floor_window.cpp"
mkdir "$work/floor"

# line WHAT GAME FLOOR UNIT [FLOOR_NAME]: one figure beside the floor's.
line() {
    awk -v what="$1" -v game="$2" -v floor="$3" -v unit="$4" -v name="${5:-floor}" 'BEGIN {
        ratio = (floor > 0 && game != "?") ? sprintf("%.2f x", game / floor) : "-"
        printf "  %-46s %8s %-3s %-18s %8s %-3s %s\n", what, game, unit, name, floor, unit, ratio }'
}
# memory_line WHAT GAME_KB FLOOR_KB FLOOR_NAME: resident memory in MB and the
# difference.
memory_line() {
    awk -v what="$1" -v game="$2" -v floor="$3" -v name="$4" 'BEGIN {
        printf "  %-46s %8.1f MB  %-18s %8.1f MB  %+.1f MB\n", what, game / 1024, name, floor / 1024, (game - floor) / 1024 }'
}

# first_picture_ms PROBE NAME COMMAND...: starts COMMAND ($game) and sets
# $picture_ms to the milliseconds until the screen shows the background
# colour at its window's client (5, 5), or "?". The probe watches from before
# the start, asleep until the X server reports a change there, so that no
# polling shares the processor with the program (NAME is the window's, for
# the reader). Not to be called in a subshell, which would keep $game from
# the caller.
first_picture_ms() {
    probe_="$1"
    shift 2
    rm -f "$work/watching"
    "$probe_" await 197 149 640064 "$work/watching" >"$work/shown" 2>/dev/null &
    watcher=$!
    for i in $(seq 1000); do
        [ -f "$work/watching" ] && break
        sleep 0.01
    done
    start=$(now_ms)
    "$@" >/dev/null 2>&1 &
    game=$!
    if wait "$watcher"; then
        picture_ms=$(awk -v shown="$(cat "$work/shown")" -v start="$start" 'BEGIN { printf "%.1f", shown - start }')
    else
        picture_ms="?"
    fi
}
# stop_program PROBE: ends $game and waits until its picture has left the
# screen, so that the next start cannot be seen in it.
stop_program() {
    kill "$game" 2>/dev/null
    wait "$game" 2>/dev/null
    game=""
    for i in $(seq 200); do
        [ "$("$1" pixel 197 149 2>/dev/null)" = 640064 ] || break
        sleep 0.01
    done
}
# idle_figures PROBE NAME COMMAND...: starts COMMAND, lets it rest (an
# effect and the sound device's rest included), and prints "RSS_KB
# WAKEUPS_PER_S" and, for the game, the resident kB with the directions box
# open (its key pressed with the pointer over the window).
idle_figures() {
    probe_="$1"
    name_="$2"
    shift 2
    first_picture_ms "$probe_" "$name_" "$@"
    sleep 5
    w1=$(wakeups "$game")
    sleep 5
    w2=$(wakeups "$game")
    rss=$(resident_kb "$game")
    box=""
    if [ "$name_" = Glimbo ]; then
        xdotool mousemove 400 300 key d
        sleep 2
        box=$(resident_kb "$game")
    fi
    stop_program "$probe_"
    echo "$rss $(awk -v a="$w1" -v b="$w2" 'BEGIN { printf "%.1f", (b - a) / 5 }') $box"
}

linux_part() {
    probe="$build/x11_probe"
    c++ -O2 -o "$work/floor/floor_window" "$floor_source" $(pkg-config --cflags --libs sdl2) || return
    mkdir "$work/game"
    cp "$build/glimbo" "$build"/*.wav "$work/game/" 2>/dev/null
    floor="$work/floor/floor_window"
    game_program="$work/game/glimbo"
    # No sound device: on a machine without a sound card, SDL's own drivers
    # (which find none); elsewhere a driver that does not exist.
    if grep -qs '^ *[0-9]' /proc/asound/cards; then
        quiet="SDL_AUDIODRIVER=none" quiet_name="driver none"
    else
        quiet="-u SDL_AUDIODRIVER" quiet_name="no sound card"
    fi
    start_virtual_display
    # The first start moves the effects into SOUNDS; the rounds start after it.
    first_picture_ms "$probe" Glimbo env $quiet "$game_program"
    stop_program "$probe"
    : >"$work/starts"
    # round WHAT NAME COMMAND...: one start, its time noted as WHAT.
    round() {
        what_="$1"
        shift
        first_picture_ms "$probe" "$@"
        echo "$what_ $picture_ms" >>"$work/starts"
        stop_program "$probe"
    }
    for i in $(seq "$rounds"); do
        round floor Floor env $quiet "$floor"
        round game Glimbo env $quiet "$game_program"
        round floor_audio Floor env SDL_AUDIODRIVER="$device" "$floor" audio
        round game_audio Glimbo env SDL_AUDIODRIVER="$device" "$game_program"
    done
    starts() { awk -v what="$1" '$1 == what { print $2 }' "$work/starts" | median; }
    echo "Linux (Xvfb; starts: median of $rounds alternating rounds):"
    line "exec to first full picture, $quiet_name" "$(starts game)" "$(starts floor)" ms "bare window"
    line "exec to first full picture, $device device" "$(starts game_audio)" "$(starts floor_audio)" ms \
        "bare with audio"
    set -- $(idle_figures "$probe" Floor env $quiet "$floor")
    bare_rss=$1 bare_wakeups=$2
    for condition in quiet device; do
        if [ "$condition" = quiet ]; then
            set -- $quiet
            label="$quiet_name"
        else
            set -- SDL_AUDIODRIVER="$device"
            label="$device device"
        fi
        audio_rss=$(idle_figures "$probe" Floor env "$@" "$floor" audio | cut -d' ' -f1)
        figures=$(idle_figures "$probe" Glimbo env "$@" "$game_program")
        set -- $figures
        memory_line "resident memory, main screen, $label" "$1" "$audio_rss" "bare with audio"
        memory_line "resident memory, directions box, $label" "$3" "$audio_rss" "bare with audio"
        line "wake-ups a second idle, $label" "$2" "$bare_wakeups" /s "bare window"
    done
    memory_line "(the bare window, $quiet_name)" "$bare_rss" "$audio_rss" "bare with audio"
    stop_virtual_display
}

browser_part() {
    site="$work/floor/site"
    mkdir "$site"
    # The bare canvas page: its module built for wasm32 with no runtime.
    linker=$(command -v wasm-ld || command -v wasm-ld-14) || { echo "no wasm-ld: the browser part is left out"; return; }
    clang++ --target=wasm32 -Oz -nostdlib -fuse-ld="$linker" -Wl,--no-entry -o "$site/floor.wasm" \
        "$source_dir/tools/floor_canvas.cpp" || return
    cat >"$site/index.html" <<'PAGE'
<!doctype html>
<html><body><canvas id="canvas" width="640" height="480"></canvas>
<script>
WebAssembly.instantiateStreaming(fetch('floor.wasm')).then(({ instance }) => {
    const pixels = new Uint8ClampedArray(instance.exports.memory.buffer, instance.exports.Draw(), 640 * 480 * 4);
    document.getElementById('canvas').getContext('2d').putImageData(new ImageData(pixels, 640, 480), 0, 0);
});
</script></body></html>
PAGE
    NODE_PATH="${NODE_PATH:-$(preset_environment browser NODE_PATH)}" node tools/floor_bench.js "$web/site" "$site" "$rounds"
    sizes() { wc -c <"$1" | tr -d ' '; }
    line "wasm, bytes" "$(sizes "$(ls "$web"/site/glimbo.*.wasm)")" "$(sizes "$site/floor.wasm")" B "bare page"
    line "page and script, bytes" "$(($(sizes "$(ls "$web"/site/glimbo.*.js)") + $(sizes "$web/site/index.html")))" \
        "$(sizes "$site/index.html")" B "bare page"
}

windows_part() {
    sdl=$(tools/windows_sdl.sh) || return
    host=x86_64-w64-mingw32
    # Compiled and linked as glimbo.exe is (cmake/platforms/windows.cmake).
    "$host-g++-posix" -Os -ffunction-sections -fdata-sections -mwindows -o "$work/floor/floor.exe" "$floor_source" \
        -I"$sdl/include/SDL2" -static -static-libgcc -static-libstdc++ -s -Wl,--gc-sections \
        -lmingw32 "$sdl/lib/libSDL2main.a" "$sdl/lib/libSDL2.a" \
        -ldinput8 -ldxguid -ldxerr8 -luser32 -lgdi32 -lwinmm -limm32 -lole32 -loleaut32 -lshell32 -lsetupapi \
        -lversion -luuid || return
    probe="$build/x11_probe"
    . tests/windows/wine.sh
    use_wine "$work/prefix"
    start_virtual_display
    mkdir "$work/win"
    cp "$windows/portable/glimbo.exe" "$work/win/"
    copy_effects "$windows/portable" "$work/win"
    env -u DISPLAY wineboot --init >/dev/null 2>&1
    # The server that made the prefix knows no display: the next one does.
    end_wine
    wineserver -p >/dev/null 2>&1 </dev/null
    mapped_ms "$probe" Glimbo wine "$work/win/glimbo.exe" >/dev/null
    : >"$work/wine_starts"
    for i in $(seq "$rounds"); do
        echo "floor $(mapped_ms "$probe" Floor wine "$work/floor/floor.exe")" >>"$work/wine_starts"
        echo "game $(mapped_ms "$probe" Glimbo wine "$work/win/glimbo.exe")" >>"$work/wine_starts"
    done
    starts() { awk -v what="$1" '$1 == what { print $2 }' "$work/wine_starts" | median; }
    echo "Windows (Wine; starts: median of $rounds alternating rounds):"
    line "glimbo.exe, bytes" "$(wc -c <"$work/win/glimbo.exe" | tr -d ' ')" \
        "$(wc -c <"$work/floor/floor.exe" | tr -d ' ')" B "bare exe"
    line "start to mapped window, Wine server running" "$(starts game)" "$(starts floor)" ms "bare exe"
    end_wine
    stop_virtual_display
}

[ -x "$build/glimbo" ] && [ -x "$build/x11_probe" ] && linux_part
[ -d "$web/site" ] && browser_part
[ -f "$windows/portable/glimbo.exe" ] && [ -x "$build/x11_probe" ] && windows_part
exit 0
