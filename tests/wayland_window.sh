#!/bin/sh
# The window on a Wayland desktop: the real program on weston, whose X11
# backend shows its output inside a virtual X server. With only
# WAYLAND_DISPLAY set, and with SDL_VIDEODRIVER=wayland beside an X display,
# the window shows the same picture as on X11, pixel for pixel, at 1x and
# at 2x (each pixel a 2 x 2 block), and so does the fatal error's box; with
# both displays offered and nothing asked, the game goes to X11.
#   wayland_window.sh GLIMBO X11_PROBE
GLIMBO="$1"
PROBE="$2"
. "$(dirname "$0")/real_program.sh"
cp "$GLIMBO" "$work/glimbo"
show_failure() {
    cat "$work/game.log" 2>/dev/null
}

# The main screen on X11 alone: the picture every other window must show.
start_virtual_display
start_main_screen "$PROBE"
set -- $position
"$PROBE" grab "$1" "$2" 640 480 1 "$work/x11.png" || fail "cannot read the window on X11"
end_game "$PROBE" "on X11"
stop_virtual_display

# start_weston SCREEN OUTPUT: a virtual X server with one screen of SCREEN
# and weston on it, its output a window of OUTPUT at the screen's top-left.
start_weston() {
    start_virtual_display "${1}x24"
    mkdir -p -m 700 "$work/runtime"
    rm -f "$work/runtime/glimbo-test"*
    XDG_RUNTIME_DIR="$work/runtime" weston --backend=x11-backend.so --socket=glimbo-test --idle-time=0 \
        --width="${2%x*}" --height="${2#*x}" >"$work/weston.log" 2>&1 &
    helper=$!
    for i in $(seq 500); do [ -S "$work/runtime/glimbo-test" ] && break; sleep 0.02; done
    [ -S "$work/runtime/glimbo-test" ] || fail "weston did not start: $(cat "$work/weston.log")"
    # The pointer in the corner of weston's output, which draws its cursor
    # there, to the right of and below the point, outside the output; the
    # keyboard to weston, as a player's desktop has it, so that the game's
    # window is activated once it is shown.
    xdotool mousemove "$((${2%x*} - 1))" "$((${2#*x} - 1))"
    # Its window names itself in _NET_WM_NAME only, which xdotool's name
    # search does not read: it is found by its class.
    weston_window=""
    for i in $(seq 250); do
        weston_window=$(xdotool search --class '^Weston Compositor$' | head -n 1) && [ -n "$weston_window" ] && break
        sleep 0.02
    done
    [ -n "$weston_window" ] || fail "no window of weston's output appeared"
    xdotool windowfocus "$weston_window"
}

stop_weston() {
    kill "$helper"
    wait "$helper" 2>/dev/null
    helper=""
    stop_virtual_display
}

# Waits up to 30 s (a compositor starting on two loaded cores) for the
# game's picture somewhere on the screen, each pixel a $1 x $1 block, equal
# to the X11 one; its top-left corner is the first pixel of the background's
# colour.
picture_shown() {
    corner=$("$PROBE" first 640064) &&
        "$PROBE" grab $corner 640 480 "$1" "$work/wayland.png" 2>/dev/null &&
        cmp -s "$work/x11.png" "$work/wayland.png"
}
wait_for_picture() {
    wait_until 30 picture_shown "$1"
}

# Screen, weston's output, the scale, and what the game is given: "wayland"
# (only WAYLAND_DISPLAY) or "asked" (SDL_VIDEODRIVER=wayland, DISPLAY too).
while read -r screen output scale given; do
    start_weston "$screen" "$output"
    if [ "$given" = wayland ]; then
        env -u DISPLAY WAYLAND_DISPLAY=glimbo-test XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy \
            $GLIMBO_EMULATOR "$work/glimbo" >"$work/game.log" 2>&1 &
    else
        env SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=glimbo-test XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy \
            $GLIMBO_EMULATOR "$work/glimbo" >"$work/game.log" 2>&1 &
    fi
    game=$!
    wait_for_picture "$scale" ||
        fail "no window on weston shows the X11 picture at ${scale}x ($screen, output $output, $given): corner ${corner:-none}"
    echo "weston $output, $given: the X11 picture at ${scale}x, its corner at $corner"
    kill "$game"
    wait "$game"
    status=$?
    game=""
    [ "$status" = 0 ] || fail "the game on weston ended with status $status on SIGTERM"
    stop_weston
done <<EOF_CASES
1024x768 900x700 1 wayland
1920x1200 1600x1200 2 wayland
1024x768 900x700 1 asked
EOF_CASES

# The fatal error's box on weston (a plain file is in the way of SOUNDS): its
# title bar, and the box's face below it.
start_weston 1024x768 900x700
mkdir "$work/broken"
cp "$work/glimbo" "$work/broken/glimbo"
echo in the way >"$work/broken/SOUNDS"
env -u DISPLAY WAYLAND_DISPLAY=glimbo-test XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy \
    $GLIMBO_EMULATOR "$work/broken/glimbo" >"$work/game.log" 2>&1 &
game=$!
face=""
box_shown() {
    bar=$("$PROBE" first 0040A4) || return 1
    set -- $bar
    face=$("$PROBE" pixel "$1" $(($2 + 30)))
    [ "$face" = DCDCDC ]
}
wait_until 30 box_shown
[ "$face" = DCDCDC ] || fail "no fatal error's box on weston (title bar at '${bar:-none}', face $face)"
echo "weston 900x700: the fatal error's box, its title bar at $bar"
kill "$game"
wait "$game" 2>/dev/null
game=""
stop_weston

# Both displays offered, nothing asked: an X window, centred on the X screen.
start_weston 1024x768 900x700
WAYLAND_DISPLAY=glimbo-test XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy $GLIMBO_EMULATOR "$work/glimbo" >"$work/game.log" 2>&1 &
game=$!
wait_for_game_window "$PROBE"
[ "$position" = "192 144" ] || fail "with X11 and Wayland offered, no X window at 192 144 (found '${position}')"
end_game "$PROBE" "with both displays"
stop_weston
echo "wayland window: all checks passed"
