#!/bin/sh
# The window under a window manager that frames it (openbox) and without
# one, at 1x and 2x: with a frame, the frame is centred on the screen, when
# the window opens and after the re-centring drag; without one, the client
# area is.
#   window_manager.sh GLIMBO X11_PROBE
GLIMBO="$1"
PROBE="$2"
. "$(dirname "$0")/real_program.sh"
cp "$GLIMBO" "$work/glimbo"

# Waits up to 5 s for the client area at $1 (an "X Y" text).
wait_for_position() {
    for i in $(seq 50); do
        [ "$("$PROBE" find Glimbo)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Screen, window manager ("-" for none), the scale the window gets.
while read -r screen manager scale; do
    start_virtual_display "${screen}x24"
    if [ "$manager" != - ]; then
        "$manager" >"$work/wm.log" 2>&1 &
        helper=$!
        # The manager has taken the screen once it names itself on the root.
        wait_until 30 window_manager_running
    fi
    SDL_AUDIODRIVER=dummy "$work/glimbo" >"$work/game.log" 2>&1 &
    game=$!
    wait_for_game_window "$PROBE"
    [ -n "$position" ] || fail "no window named Glimbo appeared ($screen, $manager)"
    set -- $("$PROBE" frame Glimbo)
    left=$1 right=$2 top=$3 bottom=$4
    if [ "$manager" = - ]; then
        [ "$left $right $top $bottom" = "0 0 0 0" ] || fail "a frame $left $right $top $bottom without a window manager"
    else
        [ "$top" -gt 0 ] || fail "$manager put no title bar on the window ($screen)"
    fi
    width=${screen%x*} height=${screen#*x}
    # The frame's corner centres the frame; the client area lies inside it.
    expected="$(((width - 640 * scale - left - right) / 2 + left)) $(((height - 480 * scale - top - bottom) / 2 + top))"
    wait_for_position "$expected" ||
        fail "client area at $("$PROBE" find Glimbo), not $expected ($screen, $manager, frame $left $right $top $bottom)"

    # Moved away, then the right button held inside the window and dragged
    # out over its left edge: back in the same place.
    window=$(xdotool search --name '^Glimbo$' | head -n 1)
    xdotool windowmove "$window" 100 100
    wait_for_position "$((100 + left)) $((100 + top))" || wait_for_position "100 100" ||
        fail "the window did not move to 100 100 ($screen, $manager): $("$PROBE" find Glimbo)"
    set -- $("$PROBE" find Glimbo)
    inside_y=$(($2 + 300 * scale))
    xdotool mousemove $(($1 + 40 * scale)) "$inside_y" mousedown 3
    sleep 0.2
    xdotool mousemove $(($1 + 20 * scale)) "$inside_y" sleep 0.1 mousemove $(($1 - 1)) "$inside_y"
    sleep 0.3
    xdotool mouseup 3
    wait_for_position "$expected" ||
        fail "the re-centring drag left the client area at $("$PROBE" find Glimbo), not $expected ($screen, $manager)"
    [ "$manager" = - ] && manager="no window manager"
    echo "$screen, $manager: frame $left $right $top $bottom, client area at $expected"
    end_game "$PROBE" "$screen, $manager"
    if [ -n "$helper" ]; then
        kill "$helper"
        wait "$helper" 2>/dev/null
        helper=""
    fi
    stop_virtual_display
done <<EOF_CASES
1024x768 openbox 1
1920x1080 openbox 2
1024x768 - 1
1920x1080 - 2
EOF_CASES
echo "window manager: all checks passed"
