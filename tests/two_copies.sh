#!/bin/sh
# Two copies of the real game started at the same moment in one folder that
# holds the six effects and a large stray WAV: both must come up without an
# error, and every byte of every effect must end in SOUNDS, with nothing
# left beside the program and no temporary file left anywhere.
#   two_copies.sh GLIMBO [TRIALS]
GLIMBO="$1"
TRIALS="${2:-20}"
. "$(dirname "$0")/real_program.sh"
start_virtual_display

mkdir "$work/originals"
copy_effects "$(dirname "$GLIMBO")" "$work/originals"
# 30 MB, far longer than any copy buffer, so the two moves overlap.
head -c 31457280 /dev/urandom >"$work/originals/BIG.WAV"

show_failure() {
    echo "in trial $trial"
    for log in "$work"/stderr.*; do echo "--- $log"; cat "$log"; done
    kill -KILL $games 2>/dev/null
}

# Nothing but what the sound system says when it finds no device.
clean_stderr() {
    ! grep -v '^ALSA lib ' "$1" | grep -q .
}

for trial in $(seq "$TRIALS"); do
    rm -rf "$work/game" "$work"/stderr.*
    mkdir "$work/game"
    cp "$GLIMBO" "$work/game/glimbo"
    cp "$work/originals/"* "$work/game/"
    $GLIMBO_EMULATOR "$work/game/glimbo" 2>"$work/stderr.1" &
    first=$!
    $GLIMBO_EMULATOR "$work/game/glimbo" 2>"$work/stderr.2" &
    second=$!
    games="$first $second"
    # Both have moved what they found once both windows are up and the
    # folder has settled; a copy with an error shows its box and waits.
    for i in $(seq 200); do
        [ "$(xdotool search --name '^Glimbo$' 2>/dev/null | wc -l)" -ge 2 ] &&
            [ ! -e "$work/game/BIG.WAV" ] && break
        sleep 0.05
    done
    sleep 0.5
    for game in $games; do
        kill -0 "$game" 2>/dev/null || fail "copy $game ended by itself"
    done
    clean_stderr "$work/stderr.1" || fail "the first copy reported an error"
    clean_stderr "$work/stderr.2" || fail "the second copy reported an error"
    kill -TERM $games
    for game in $games; do
        wait "$game"
        status=$?
        [ "$status" = 0 ] || fail "copy $game ended with status $status"
    done
    for original in "$work/originals/"*; do
        name=$(basename "$original")
        [ -e "$work/game/$name" ] && fail "$name is still beside the program"
        cmp -s "$original" "$work/game/SOUNDS/$name" || fail "SOUNDS/$name is not the original's bytes"
    done
    left=$(ls -A "$work/game/SOUNDS" | grep -v -i '\.wav$')
    [ -z "$left" ] || fail "left in SOUNDS: $left"
    [ "$(ls -A "$work/game/SOUNDS" | wc -l)" = "$(ls "$work/originals" | wc -l)" ] ||
        fail "SOUNDS holds $(ls -A "$work/game/SOUNDS")"
    [ "$(ls -A "$work/game")" = "$(printf 'SOUNDS\nglimbo')" ] || fail "beside the program: $(ls -A "$work/game")"
done
echo "two copies: $TRIALS trials, every byte in place"
