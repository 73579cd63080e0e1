#!/bin/sh
# The ways out of the real game under a virtual X server:
# - SIGTERM and SIGINT end it with status 0, at once, whatever is open: the
#   main screen, each box, a game, the pause box of a game, the start sound
#   that the game waits for, the fatal error's box;
# - the fatal error is written to stderr, then shown in a box inside the
#   game's own window, which Enter and Escape close; the program then ends,
#   with no process or window left behind.
# Prints the time from the signal to the end in each state.
#   end_signals.sh GLIMBO X11_PROBE
GLIMBO="$1"
PROBE="$2"
. "$(dirname "$0")/real_program.sh"
start_virtual_display

mkdir "$work/template"
cp "$GLIMBO" "$work/template/glimbo"
copy_effects "$(dirname "$GLIMBO")" "$work/template"

# Starts a fresh copy; $game is its process, $x $y its client position.
start_game() {
    rm -rf "$work/run"
    cp -r "$work/template" "$work/run"
    $GLIMBO_EMULATOR "$work/run/glimbo" 2>"$work/stderr" &
    game=$!
    for i in $(seq 250); do
        if position=$("$PROBE" find Glimbo 2>/dev/null); then
            set -- $position
            x=$1
            y=$2
            [ "$("$PROBE" pixel $((x + 5)) $((y + 5)) 2>/dev/null)" = 640064 ] && return 0
        fi
        sleep 0.02
    done
    return 1
}

grab() {
    "$PROBE" grab "$x" "$y" 640 480 1 "$1" 2>/dev/null
}

# Whether the window's picture is no longer the one in FILE.png.
changed_from() {
    grab "$work/now.png" && ! cmp -s "$1" "$work/now.png"
}

# Keys typed through the server's input, as a keyboard types them, each
# once the picture has changed for the one before (up to 5 s).
type_keys() {
    xdotool windowfocus --sync "$(xdotool search --name '^Glimbo$' | head -1)" 2>/dev/null
    for key in "$@"; do
        grab "$work/before.png"
        xdotool key "$key"
        wait_until 5 changed_from "$work/before.png"
    done
}

# Waits up to $1 ms for the game to end; sets $elapsed_ms and $status.
wait_for_end() {
    started=$(date +%s%N)
    while kill -0 "$game" 2>/dev/null; do
        elapsed_ms=$((($(date +%s%N) - started) / 1000000))
        if [ "$elapsed_ms" -gt "$1" ]; then
            kill -KILL "$game"
            wait "$game"
            status="hung"
            return 1
        fi
        sleep 0.005
    done
    elapsed_ms=$((($(date +%s%N) - started) / 1000000))
    wait "$game"
    status=$?
    return 0
}

nothing_left() {
    [ -z "$(ps -o pid= --ppid "$game" 2>/dev/null)" ] || note_failure "$1: a child process outlived the game"
    "$PROBE" find Glimbo >/dev/null 2>&1 && note_failure "$1: a window named Glimbo is still there"
}

# State: name, keys that lead there, whether the picture must have changed.
signal_case() {
    name="$1"
    signal="$2"
    shift 2
    start_game || { note_failure "$name: no main screen"; kill -KILL "$game"; return; }
    grab "$work/main.png"
    if [ $# -gt 0 ]; then
        type_keys "$@"
        grab "$work/state.png"
        cmp -s "$work/main.png" "$work/state.png" && note_failure "$name: the keys $* changed nothing on the screen"
    fi
    kill -"$signal" "$game"
    wait_for_end 2000 || { note_failure "$name: still running 2 s after SIG$signal"; return; }
    [ "$status" = 0 ] || note_failure "$name: status $status after SIG$signal"
    nothing_left "$name"
    echo "SIG$signal, $name: ended after $elapsed_ms ms with status $status"
}

signal_case "main screen" TERM
signal_case "main screen" INT
signal_case "best-times box" TERM b
signal_case "directions box" TERM d
signal_case "about box" TERM F1
signal_case "level box" INT l
signal_case "game running" TERM s
signal_case "pause box of a game" TERM s d

# The start sound that the game waits for: with a device that plays (SDL's
# dummy device) the signal comes while Start's sound is still playing.
start_sync_case() {
    SDL_AUDIODRIVER=dummy
    export SDL_AUDIODRIVER
    start_game || { note_failure "start sound: no main screen"; kill -KILL "$game"; unset SDL_AUDIODRIVER; return; }
    unset SDL_AUDIODRIVER
    xdotool windowfocus --sync "$(xdotool search --name '^Glimbo$' | head -1)" 2>/dev/null
    # Start shows Stop on its button before its sound.
    grab "$work/main.png"
    xdotool key s
    wait_until 5 changed_from "$work/main.png"
    kill -TERM "$game"
    wait_for_end 2000 || { note_failure "start sound: still running 2 s after SIGTERM"; return; }
    [ "$status" = 0 ] || note_failure "start sound: status $status"
    echo "SIGTERM, start sound playing: ended after $elapsed_ms ms with status $status"
}
start_sync_case

# The fatal error: a FIFO named like an effect beside the program.
fatal_case() {
    way="$1"
    rm -rf "$work/run"
    cp -r "$work/template" "$work/run"
    mkfifo "$work/run/X.WAV"
    $GLIMBO_EMULATOR "$work/run/glimbo" 2>"$work/stderr" &
    game=$!
    shown=""
    for i in $(seq 250); do
        if position=$("$PROBE" find Glimbo 2>/dev/null); then
            set -- $position
            x=$1
            y=$2
            # The box's face, below its text, in the middle of the window.
            colours=$("$PROBE" pixel $((x + 320)) $((y + 285)) 2>/dev/null | tr '\n' ' ')
            [ "$colours" = "DCDCDC " ] && shown=yes && break
        fi
        sleep 0.02
    done
    [ -n "$shown" ] || { note_failure "fatal error ($way): no box in the window"; kill -KILL "$game"; wait "$game"; return; }
    grep -q 'X.WAV is not a regular file (error -22)' "$work/stderr" ||
        note_failure "fatal error ($way): stderr says: $(cat "$work/stderr")"
    case "$way" in
    Return | Escape)
        xdotool windowfocus --sync "$(xdotool search --name '^Glimbo$' | head -1)" 2>/dev/null
        xdotool key "$way"
        expected=1 ;;
    TERM)
        kill -TERM "$game"
        expected=0 ;;
    esac
    wait_for_end 2000 || { note_failure "fatal error ($way): still running 2 s later"; return; }
    [ "$status" = "$expected" ] || note_failure "fatal error ($way): status $status, not $expected"
    nothing_left "fatal error ($way)"
    [ -p "$work/run/X.WAV" ] || note_failure "fatal error ($way): the FIFO is gone"
    echo "fatal error closed by $way: ended after $elapsed_ms ms with status $status"
}
fatal_case Return
fatal_case Escape
fatal_case TERM

finish "end signals: all checks passed"
