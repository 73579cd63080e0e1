# Sourced by the scripts that run the real program. Sourcing it makes a work
# folder ($work) that is removed, with the game, a helper ($helper: a window
# manager, a compositor) and the virtual X server still running, when the
# script ends however it ends. Every script starts the game through
# $GLIMBO_EMULATOR, which a cross build's tests set to the emulator that runs
# its programs (qemu-user), and which is empty where the game runs as it is.
work=$(mktemp -d)
game=""
helper=""
xvfb=""
failures=0
end_test() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$helper" ] && kill "$helper" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    # Folders a test made read-only are made removable again.
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
}
trap end_test EXIT
trap 'exit 1' INT TERM HUP

# fail MESSAGE: ends the test as failed. A script may define show_failure,
# which is called first (to print its logs).
fail() {
    echo "FAIL: $*"
    command -v show_failure >/dev/null 2>&1 && show_failure
    exit 1
}

# note_failure MESSAGE: one more failure, and the test goes on; finish
# ends it, failed when any was noted, else with PASSED_TEXT.
note_failure() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures checks failed"; exit 1; }
    echo "$1"
}

# start_virtual_display [SCREEN]: starts Xvfb with one screen of SCREEN
# (default 1024x768x24) on a display number the server picks itself, its
# log in $work/xvfb.log, and sets DISPLAY (exported) and $xvfb (its process).
# The server stays as it is when its last client leaves (-noreset): a probe
# that comes and goes would otherwise reset it while a program connects.
start_virtual_display() {
    rm -f "$work/display"
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for i in $(seq 1500); do [ -s "$work/display" ] && break; sleep 0.02; done
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}

# stop_virtual_display: ends the server started last.
stop_virtual_display() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=""
}

# wait_until SECONDS COMMAND...: runs COMMAND every 0.05 s until it succeeds
# or SECONDS have passed (a limit for a loaded machine, not a pace); returns
# as the last run did. COMMAND may wait_until in turn.
wait_until() {
    local deadline
    deadline=$(($(date +%s) + $1))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# level_box_shown PROBE X Y: the level box covers the point (200, 200) of
# the picture whose window starts at (X, Y) on the screen (the main screen
# shows its background there).
level_box_shown() {
    [ "$("$1" pixel $(($2 + 200)) $(($3 + 200)))" = 0040A4 ]
}

# start_window_manager: starts openbox ($helper), its log in
# $work/openbox.log, and waits up to 30 s for it to manage the screen, so
# that a window shown after it is taken on at once rather than reparented
# later under the program's feet.
window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
start_window_manager() {
    openbox >"$work/openbox.log" 2>&1 &
    helper=$!
    wait_until 30 window_manager_running || fail "openbox did not start: $(cat "$work/openbox.log")"
}

# wait_for_game_window PROBE: waits up to 10 s for the window named Glimbo;
# sets $position to its client area's "X Y" on the screen (empty when none
# appeared).
wait_for_game_window() {
    position=""
    for i in $(seq 500); do
        position=$("$1" find Glimbo 2>/dev/null) && break
        sleep 0.02
    done
}

# wait_for_background PROBE X Y: waits up to 10 s for the background colour
# at screen point X Y, which the main screen shows once the sound folder and
# the settings are ready. The game puts the main screen into its window in
# one piece, so once the colour shows there the whole screen is shown.
wait_for_background() {
    for i in $(seq 500); do
        [ "$("$1" pixel "$2" "$3")" = 640064 ] && break
        sleep 0.02
    done
}

# start_main_screen PROBE [NAME=VALUE...]: starts $work/glimbo, on SDL's
# dummy audio driver unless told otherwise, its output in $work/game.log;
# waits for its window and its main screen. Sets $game and $position; fails
# when no window appears.
start_main_screen() {
    probe="$1"
    shift
    env SDL_AUDIODRIVER=dummy "$@" $GLIMBO_EMULATOR "$work/glimbo" >"$work/game.log" 2>&1 &
    game=$!
    wait_for_game_window "$probe"
    [ -n "$position" ] || fail "no window named Glimbo appeared"
    set -- $position
    wait_for_background "$probe" $(($1 + 5)) $(($2 + 5))
}

# end_game PROBE [WHEN]: asks the window to close and waits up to 10 s (a
# still-playing chime may be let finish first) for the game to end; fails
# when it does not.
end_game() {
    "$1" close Glimbo || fail "could not ask the window to close${2:+ ($2)}"
    wait_for_end 100 "after the close request${2:+ ($2)}"
}

# wait_for_end TENTHS WHEN: waits up to TENTHS tenths of a second for the
# game ($game) to end; fails when it does not ("the game did not end WHEN").
# Sets status to how it ended.
wait_for_end() {
    for i in $(seq $(($1 * 5))); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.02
    done
    kill -0 "$game" 2>/dev/null && fail "the game did not end $2"
    wait "$game"
    status=$?
    game=""
}

# copy_effects FOLDER TO: copies the six effect files of the game in FOLDER
# into TO: beside the program before its first start, in FOLDER/SOUNDS once
# it has been started there (./run moves them).
copy_effects() {
    for wav in "$1"/*.wav "$1"/SOUNDS/*.wav; do
        [ -f "$wav" ] && cp "$wav" "$2/"
    done
    [ "$(ls "$2"/*.wav 2>/dev/null | wc -l)" -ge 6 ] || fail "no effect files beside $1 or in its SOUNDS folder"
}

# grab_native_main_screen NATIVE_GLIMBO PROBE FILE: starts the build
# machine's own game in $work/native (no window manager: its client area at
# 192 144), grabs its main screen into FILE and ends it; what a cross build's
# or an archive's game is compared with.
grab_native_main_screen() {
    mkdir -p "$work/native"
    cp "$1" "$work/native/glimbo"
    SDL_AUDIODRIVER=dummy "$work/native/glimbo" >"$work/native.log" 2>&1 &
    game=$!
    wait_for_game_window "$2"
    wait_for_background "$2" $((192 + 5)) $((144 + 5))
    "$2" grab 192 144 640 480 1 "$3" || fail "could not read the native game's screen"
    end_game "$2" "the native game"
}
