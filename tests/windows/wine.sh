# Sourced by the scripts that run the game's Windows programs under Wine:
# a private Wine prefix, which the tests make and end themselves, and Wine
# told to stay quiet and to install nothing of its own.
#   use_wine PREFIX     sets WINEPREFIX and the rest (exported)
#   end_wine            ends every Wine process of the prefix
#   use_own_wine PREFIX a prefix of the script's own made from PREFIX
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

# copy_prefix FROM TO: the Wine prefix FROM as a new prefix TO (an empty
# or new folder on the same file system). Wine only reads the programs and
# libraries of a prefix: those are hard links to FROM's, not copies of its
# hundreds of megabytes; what Wine writes (the registry, the .ini files,
# the rest) is copied.
copy_prefix() {
    cp -al "$1/." "$2/" &&
        find "$2" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.nls' -o -iname '*.sys' \
            -o -iname '*.drv' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.tlb' \) \
            -exec sh -c 'for file; do cp -p "$file" "$file.own" && mv -f "$file.own" "$file" || exit 1; done' sh {} +
}

# use_own_wine PREFIX: a prefix of the script's own, copied from the tests'
# PREFIX beside it (copy_prefix) and used as use_wine does, so that its
# Wine server is its own, knows only this script's display and may run
# beside the others'. The server and the prefix are removed when the script
# ends (the trap of real_program.sh, sourced before).
use_own_wine() {
    own_prefix=$(mktemp -d "$1.XXXXXX") || fail "could not make a Wine prefix beside $1"
    trap 'end_wine; rm -rf "$own_prefix"; end_test' EXIT
    copy_prefix "$1" "$own_prefix" || fail "could not copy the Wine prefix $1 into $own_prefix"
    use_wine "$own_prefix"
}

# start_under_wine EXE LOG PROBE: starts the Windows game EXE under Wine
# with no audio device, its output in LOG, and waits up to 30 s (the first
# start of a Wine server takes a few seconds more) for its main screen, its
# background at (5, 5) of the window where the window is by then (the window
# manager may still move it); sets $game and $position, or fails.
main_screen_shown() {
    position=$("$1" find Glimbo 2>/dev/null) || return 1
    [ "$("$1" pixel $((${position% *} + 5)) $((${position#* } + 5)))" = 640064 ]
}
start_under_wine() {
    SDL_AUDIODRIVER=dummy wine "$1" >"$2" 2>&1 &
    game=$!
    wait_until 30 main_screen_shown "$3" && return
    [ -n "$position" ] || fail "no window named Glimbo appeared under Wine ($1)"
    fail "the window of $1 under Wine showed no main screen"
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
