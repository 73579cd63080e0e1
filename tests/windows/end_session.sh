#!/bin/sh
# The end of the player's session under Wine (WM_QUERYENDSESSION and then
# WM_ENDSESSION, as Windows sends them when the player logs off; the Windows
# test program sends them) ends the game at once with status 0, with the
# level box open, and leaves nothing half-written; then two copies started
# together in one folder move every byte of their effects, in every trial;
# then the end of the session with two copies running ends both, every
# trial.
#   end_session.sh PORTABLE_FOLDER X11_PROBE WINE_PREFIX TRIALS WINDOWS_TESTS
PORTABLE="$1"
PROBE="$2"
TRIALS="${4:-5}"
WINDOWS_TESTS="$5"
. "$(dirname "$0")/../real_program.sh"
. "$(dirname "$0")/wine.sh"
use_own_wine "$3"
show_failure() {
    for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done
}
start_virtual_display
start_window_manager

mkdir "$work/game"
cp "$PORTABLE"/glimbo.exe "$work/game/" && copy_effects "$PORTABLE" "$work/game"
start_under_wine "$work/game/glimbo.exe" "$work/game.log" "$PROBE"
xdotool search --name '^Glimbo$' windowactivate --sync >/dev/null 2>&1
xdotool key l
level_box_open() {
    position=$("$PROBE" find Glimbo 2>/dev/null) && level_box_shown "$PROBE" ${position% *} ${position#* }
}
wait_until 20 level_box_open || fail "l showed no level box"
kill -0 "$game" 2>/dev/null || fail "the game ended before the end of the session"
wine "$WINDOWS_TESTS" --end-session >"$work/end_session.log" 2>&1
ended=$?
[ "$ended" = 0 ] || fail "the end of the session was not agreed to (status $ended)"
wait_for_end 50 "with the session"
[ "$status" = 0 ] || note_failure "the game ended with status $status at the end of the session"
[ -z "$(ls -A "$work/game" | grep -v -e '^SOUNDS$' -e '^glimbo.exe$')" ] ||
    note_failure "left beside the exe: $(ls -A "$work/game")"
end_wine

# Two copies at once: each moves what it finds first, neither fails, and
# every effect ends in SOUNDS with every byte.
mkdir "$work/originals"
copy_effects "$PORTABLE" "$work/originals"
head -c 31457280 /dev/urandom >"$work/originals/BIG.WAV"
for trial in $(seq "$TRIALS"); do
    rm -rf "$work/game"
    mkdir "$work/game"
    cp "$PORTABLE/glimbo.exe" "$work/originals/"* "$work/game/"
    SDL_AUDIODRIVER=dummy wine "$work/game/glimbo.exe" >"$work/first.log" 2>&1 &
    first=$!
    SDL_AUDIODRIVER=dummy wine "$work/game/glimbo.exe" >"$work/second.log" 2>&1 &
    second=$!
    for i in $(seq 300); do
        [ "$(xdotool search --name '^Glimbo$' 2>/dev/null | wc -l)" -ge 2 ] && [ ! -e "$work/game/BIG.WAV" ] && break
        sleep 0.05
    done
    sleep 0.5
    for copy in $first $second; do
        kill -0 "$copy" 2>/dev/null || fail "a copy ended by itself in trial $trial"
    done
    # Close requests until both have ended, each with status 0.
    for i in $(seq 40); do
        kill -0 "$first" 2>/dev/null || kill -0 "$second" 2>/dev/null || break
        "$PROBE" close Glimbo 2>/dev/null
        sleep 0.25
    done
    for copy in $first $second; do
        kill -0 "$copy" 2>/dev/null && { kill -KILL "$copy"; fail "a copy did not end in trial $trial"; }
        wait "$copy"
        status=$?
        [ "$status" = 0 ] || fail "a copy ended with status $status in trial $trial"
    done
    for original in "$work/originals/"*; do
        name=$(basename "$original")
        [ -e "$work/game/$name" ] && fail "$name is still beside the exe in trial $trial"
        cmp -s "$original" "$work/game/SOUNDS/$name" || fail "SOUNDS/$name is not the original's bytes in trial $trial"
    done
    [ "$(ls -A "$work/game/SOUNDS" | wc -l)" = "$(ls "$work/originals" | wc -l)" ] ||
        fail "SOUNDS holds $(ls -A "$work/game/SOUNDS") in trial $trial"
    [ "$(ls -A "$work/game")" = "$(printf 'SOUNDS\nglimbo.exe')" ] || fail "beside the exe: $(ls -A "$work/game")"
done
end_wine

# The end of the session with two copies running, as Wine ends it for every
# program (wineboot --end-session): both copies end, each within 5 s and
# with status 0, in every trial.
for trial in $(seq "$TRIALS"); do
    rm -rf "$work/game"
    mkdir "$work/game"
    cp "$PORTABLE/glimbo.exe" "$PORTABLE"/*.wav "$work/game/"
    SDL_AUDIODRIVER=dummy wine "$work/game/glimbo.exe" >"$work/first.log" 2>&1 &
    first=$!
    SDL_AUDIODRIVER=dummy wine "$work/game/glimbo.exe" >"$work/second.log" 2>&1 &
    second=$!
    # Both copies past their start: both windows there, the effects moved
    # into SOUNDS, the main screen in front.
    started() {
        [ "$(xdotool search --name '^Glimbo$' 2>/dev/null | wc -l)" -ge 2 ] &&
            [ -z "$(ls "$work/game"/*.wav 2>/dev/null)" ] && main_screen_shown "$PROBE"
    }
    wait_until 15 started
    wine wineboot --end-session >"$work/wineboot.log" 2>&1 &
    ending=$!
    for i in $(seq 50); do
        kill -0 "$first" 2>/dev/null || kill -0 "$second" 2>/dev/null || break
        sleep 0.1
    done
    for copy in $first $second; do
        kill -0 "$copy" 2>/dev/null && { kill -KILL "$first" "$second" 2>/dev/null; fail "a copy was still running 5 s after the end of the session in trial $trial"; }
        wait "$copy"
        status=$?
        [ "$status" = 0 ] || fail "a copy ended with status $status at the end of the session in trial $trial"
    done
    wait "$ending"
    end_wine
done
finish "end of the session: status 0, nothing left; two copies: $TRIALS trials, every byte in place; the end of the session with two copies: $TRIALS trials, both ended"
