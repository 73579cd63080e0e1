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
