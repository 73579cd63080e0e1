#!/bin/sh
# Quits the real game over and over under a virtual X server, in each of the
# three ways a player or the system ends it, and counts how each run ended.
#   quit_sweep.sh GLIMBO X11_PROBE [COUNT] [WAYS]
# COUNT runs of each way (default 1000); WAYS is a list of "key" (the Q
# key typed), "close" (a close request, as the close button sends) and
# "term" (SIGTERM). A run passes when the game ends within 10 s with status 0
# and writes nothing to stderr but what the sound system says when it finds
# no device. Prints one line a way, and the stderr of every failing run;
# exits 1 if any run failed.
GLIMBO="$1"
PROBE="$2"
COUNT="${3:-1000}"
WAYS="${4:-key close term}"
. "$(dirname "$0")/../real_program.sh"
start_virtual_display

# One folder that has been started in once, so that each run finds its
# effects in place and starts at once.
mkdir "$work/template"
cp "$GLIMBO" "$work/template/glimbo"
copy_effects "$(dirname "$GLIMBO")" "$work/template"

# Waits for the main screen of the game in process $1; false if it died.
wait_for_main_screen() {
    for i in $(seq 250); do
        kill -0 "$1" 2>/dev/null || return 1
        if position=$("$PROBE" find Glimbo 2>/dev/null); then
            set -- "$1" $position
            [ "$("$PROBE" pixel $(($2 + 5)) $(($3 + 5)) 2>/dev/null)" = 640064 ] && return 0
        fi
        sleep 0.02
    done
    return 1
}

# 0 when the run's stderr holds nothing but the sound system's own lines.
clean_stderr() {
    ! grep -v '^ALSA lib ' "$1" | grep -q .
}

failed=0
for way in $WAYS; do
    passed=0
    statuses=""
    for run in $(seq "$COUNT"); do
        rm -rf "$work/run"
        cp -r "$work/template" "$work/run"
        $GLIMBO_EMULATOR "$work/run/glimbo" 2>"$work/stderr" &
        game=$!
        if ! wait_for_main_screen "$game"; then
            kill -KILL "$game" 2>/dev/null
            wait "$game" 2>/dev/null
            echo "$way run $run: no main screen"
            sed 's/^/    /' "$work/stderr"
            failed=1
            continue
        fi
        case "$way" in
        key)
            window=$(xdotool search --name '^Glimbo$' | head -1)
            # Typed through the server's own input, as a keyboard types.
            xdotool windowfocus --sync "$window" 2>/dev/null
            xdotool key q ;;
        close) "$PROBE" close Glimbo ;;
        term) kill -TERM "$game" ;;
        esac
        for i in $(seq 500); do
            kill -0 "$game" 2>/dev/null || break
            sleep 0.02
        done
        if kill -0 "$game" 2>/dev/null; then
            kill -KILL "$game"
            wait "$game"
            status="hung"
        else
            wait "$game"
            status=$?
        fi
        case " $statuses " in *" $status "*) ;; *) statuses="$statuses $status" ;; esac
        if [ "$status" = 0 ] && clean_stderr "$work/stderr"; then
            passed=$((passed + 1))
        else
            echo "$way run $run: status $status"
            sed 's/^/    /' "$work/stderr"
            failed=1
        fi
    done
    echo "$way: $passed of $COUNT ended cleanly (statuses seen:$statuses)"
done
exit $failed
