# Sourced by the scripts that run the real program: a virtual X server on a
# display number the server picks itself.
#   start_virtual_display WORK [SCREEN]
# starts Xvfb with one screen of SCREEN (default 1024x768x24), its log in
# WORK/xvfb.log, and sets DISPLAY (exported) and xvfb (its process).
start_virtual_display() {
    rm -f "$1/display"
    exec 3>"$1/display"
    Xvfb -displayfd 3 -screen 0 "${2:-1024x768x24}" -nolisten tcp >"$1/xvfb.log" 2>&1 &
    xvfb=$!
    for i in $(seq 50); do [ -s "$1/display" ] && break; sleep 0.1; done
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
}

# Waits up to 10 s for the window named Glimbo; sets position to its client
# area's "X Y" on the screen (empty when none appeared).
#   wait_for_game_window PROBE
wait_for_game_window() {
    position=""
    for i in $(seq 100); do
        position=$("$1" find Glimbo 2>/dev/null) && break
        sleep 0.1
    done
}

# Waits up to 10 s for the background colour at screen point X Y, which the
# main screen shows once the sound folder and the settings are ready.
#   wait_for_background PROBE X Y
wait_for_background() {
    for i in $(seq 100); do
        [ "$("$1" pixel "$2" "$3")" = 640064 ] && break
        sleep 0.1
    done
}
