#!/bin/sh
# Prints the game's performance figures, measured in real windows under a
# virtual X server: drawing and presenting, the scramble and a slide; then,
# for the running game with and without an audio device, the time from start
# to a mapped window and to the main screen, and the wake-ups a second
# (voluntary context switches of all its threads) and processor use over
# 10 s on the idle main screen, during a game, and with the directions box
# open during a game; and its resident memory.
#   tools/bench.sh [BUILD_DIR]
# "With sound" uses SDL's dummy audio driver unless SDL_AUDIODRIVER names
# another: it opens a device whose thread runs as a real one's does.
BUILD="${1:-build}"
BUILD=$(cd "$BUILD" && pwd)
SECONDS_MEASURED=10
. "$(dirname "$0")/../tests/real_program.sh"
. "$(dirname "$0")/bench_functions.sh"
start_virtual_display

SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$BUILD/bench"

# Threads that end during the measurement take their count with them, so
# the sound device's rest is waited for first (it rests 2 s after the last
# effect).
measure() {
    sleep 5
    w1=$(wakeups "$game"); c1=$(ticks "$game")
    sleep "$SECONDS_MEASURED"
    w2=$(wakeups "$game"); c2=$(ticks "$game")
    printf '  %-38s %6s wake-ups/s  %5s %% of a core  (%s threads)\n' "$1" \
        "$(echo "$w1 $w2 $SECONDS_MEASURED" | awk '{printf "%.1f", ($2 - $1) / $3}')" \
        "$(echo "$c1 $c2 $SECONDS_MEASURED $(getconf CLK_TCK)" | awk '{printf "%.2f", ($2 - $1) * 100 / $4 / $3}')" \
        "$(ls /proc/"$game"/task | wc -l)"
}

run_game() {
    label="$1"
    driver="$2"
    rm -rf "$work/game"
    mkdir "$work/game"
    cp "$BUILD/glimbo" "$BUILD"/*.wav "$work/game/" 2>/dev/null
    start=$(now_ms)
    SDL_AUDIODRIVER="$driver" "$work/game/glimbo" >/dev/null 2>&1 &
    game=$!
    mapped=""
    shown=""
    for i in $(seq 2000); do
        [ -z "$mapped" ] && xdotool search --onlyvisible --name '^Glimbo$' >/dev/null 2>&1 && mapped=$(($(now_ms) - start))
        # The top-left corner of the main screen's background, client (5, 5).
        if [ -n "$mapped" ] && [ "$("$BUILD/x11_probe" pixel 197 149 2>/dev/null)" = 640064 ]; then
            shown=$(($(now_ms) - start))
            break
        fi
    done
    echo "$label:"
    echo "  start to mapped window: ${mapped:-?} ms, to the main screen: ${shown:-?} ms"
    window=$(xdotool search --onlyvisible --name '^Glimbo$' | head -1)
    measure "idle main screen"
    xdotool key --window "$window" s
    measure "game in progress"
    xdotool key --window "$window" d
    measure "directions box open during a game"
    xdotool key --window "$window" Return
    echo "  resident memory: $(awk '/VmRSS/ {print $2, $3}' "/proc/$game/status") (peak $(awk '/VmHWM/ {print $2, $3}' "/proc/$game/status"))"
    kill "$game"
    wait "$game" 2>/dev/null
}

run_game "with sound (SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy})" "${SDL_AUDIODRIVER:-dummy}"
# A driver that does not exist: no audio device, the game runs silent.
run_game "without sound (no audio device)" "none"

