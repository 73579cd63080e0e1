# Sourced by the scripts that run the game's Windows programs under Wine:
# a private Wine prefix, which the tests make and end themselves, and Wine
# told to stay quiet and to install nothing of its own.
#   use_wine PREFIX     sets WINEPREFIX and the rest (exported)
#   end_wine            ends every Wine process of the prefix
use_wine() {
    WINEPREFIX="$1"
    WINEDEBUG=-all
    # No .NET or HTML engine: a new prefix would offer to install them.
    WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
}

end_wine() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    return 0
}

# start_under_wine EXE LOG PROBE: starts the Windows game EXE under Wine
# with no audio device, its output in LOG, and waits for its main screen (the
# first start of a Wine server takes a few seconds more); sets $game and
# $position, or fails.
start_under_wine() {
    SDL_AUDIODRIVER=dummy wine "$1" >"$2" 2>&1 &
    game=$!
    for i in $(seq 3); do
        wait_for_game_window "$3"
        [ -n "$position" ] && break
    done
    [ -n "$position" ] || fail "no window named Glimbo appeared under Wine ($1)"
    wait_for_background "$3" $((${position% *} + 5)) $((${position#* } + 5))
}

# A failed test shows every log of its work folder ($work, real_program.sh).
show_failure() {
    for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done
}

# quit_with_q: presses q in the game's window (made active) and waits up to 10 s for the
# game ($game) to end; fails when it does not, notes a failure unless it
# ended with status 0.
quit_with_q() {
    xdotool search --name '^Glimbo$' windowactivate --sync >/dev/null 2>&1
    xdotool key q
    wait_for_end 100 "after q"
    [ "$status" = 0 ] || note_failure "the game ended with status $status"
}

# check_pixel X Y COLOUR WHAT: notes a failure unless the point (X, Y) of the
# game's picture, whose window starts at ($x, $y) on the screen, has COLOUR
# ($PROBE reads it).
check_pixel() {
    got=$("$PROBE" pixel $((x + $1)) $((y + $2)))
    [ "$got" = "$3" ] || note_failure "pixel ($1, $2) is $got, expected $3 ($4)"
}
