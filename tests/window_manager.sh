#!/bin/sh
# The window under a window manager that frames it (openbox) and without
# one, at 1x and 2x: with a frame, the frame is centred on the screen, when
# the window opens and after the re-centring drag; without one, the client
# area is. Under the window manager, fullscreen and back.
#   window_manager.sh GLIMBO X11_PROBE
GLIMBO="$1"
PROBE="$2"
. "$(dirname "$0")/real_program.sh"
cp "$GLIMBO" "$work/glimbo"

# wait_for_output TEXT COMMAND...: waits up to 30 s for the command to print
# TEXT (its lines joined by spaces).
wait_for_output() {
    text="$1"
    shift
    for i in $(seq 600); do
        [ "$(echo $("$@"))" = "$text" ] && return 0
        sleep 0.05
    done
    return 1
}

# grab_equals K FILE.png AT.png X Y: the screen at X Y, read as K x K
# blocks into AT.png, is the picture FILE.png (wait_until waits for it).
grab_equals() {
    "$PROBE" grab "$4" "$5" 640 480 "$1" "$3" 2>/dev/null && cmp -s "$2" "$3"
}

# box_shown K X Y: the screen at X Y, read as K x K blocks, is no longer
# the window's picture.
box_shown() {
    "$PROBE" grab "$2" "$3" 640 480 "$1" "$work/box.png" 2>/dev/null && ! cmp -s "$work/window.png" "$work/box.png"
}

# Waits for the client area at $1 (an "X Y" text).
wait_for_position() {
    wait_for_output "$1" "$PROBE" find Glimbo
}

# Waits for the screen's pixels at $1 $2 ... to be the colours given after
# "=" (one RRGGBB a point).
wait_for_pixels() {
    points="${*%%=*}" colours="${*#*= }"
    wait_for_output "$colours" "$PROBE" pixel $points
}

# window_framed: the window has a title bar above its client area.
window_framed() {
    set -- $("$PROBE" frame Glimbo)
    [ "${3:-0}" -gt 0 ]
}

# Fullscreen, switched on with F11 and off with Alt+Enter on the window
# whose client area is at $1 $2, scale $3: the picture at the largest whole
# factor the screen holds, in its middle, on black, the same picture as the
# window's; a click on Best opens its box there; the re-centring drag
# moves nothing; back in its window, the window is where it was.
check_fullscreen() {
    "$PROBE" grab "$1" "$2" 640 480 "$3" "$work/window.png" || fail "the window is not made of $3 x $3 blocks"
    full=$((width / 640 < height / 480 ? width / 640 : height / 480))
    left=$(((width - 640 * full) / 2)) top=$(((height - 480 * full) / 2))
    xdotool key F11
    wait_for_pixels 0 0 $((left - 1)) $((top + 5)) $((left + 5 * full)) $((top + 5 * full)) = 000000 000000 640064 ||
        fail "no fullscreen picture at $left $top on black ($screen, $manager): $("$PROBE" pixel 0 0 $((left + 5 * full)) $((top + 5 * full)))"
    if ! wait_until 5 grab_equals "$full" "$work/window.png" "$work/full.png" "$left" "$top"; then
        "$PROBE" grab "$left" "$top" 640 480 "$full" "$work/full.png" ||
            fail "the fullscreen picture is not made of $full x $full blocks at $left $top ($screen, $manager)"
        fail "the fullscreen picture differs from the window's ($screen, $manager)"
    fi
    # The right button held on the picture and dragged out onto the black.
    xdotool mousemove $((left + 40 * full)) $((top + 300 * full)) mousedown 3
    xdotool mousemove $((left + 20 * full)) $((top + 300 * full)) sleep 0.1 mousemove $((left - 1)) $((top + 300 * full))
    xdotool mouseup 3
    # Best (its button at 20-200, 260-300 of the page): the box of the best
    # times, which the game shows only once it has taken the drag before it.
    xdotool mousemove $((left + 110 * full)) $((top + 280 * full)) click 1
    wait_until 5 box_shown "$full" "$left" "$top"
    "$PROBE" grab "$left" "$top" 640 480 "$full" "$work/box.png" || fail "no fullscreen picture under the box"
    cmp -s "$work/window.png" "$work/box.png" && fail "a click on Best in fullscreen opened no box ($screen, $manager)"
    [ "$("$PROBE" find Glimbo)" = "0 0" ] || fail "the drag moved the fullscreen window to $("$PROBE" find Glimbo)"
    # Its OK button (page 280-360, 340-375): the picture as before the box.
    xdotool mousemove $((left + 320 * full)) $((top + 357 * full)) click 1
    wait_until 5 grab_equals "$full" "$work/window.png" "$work/full.png" "$left" "$top"
    xdotool key alt+Return
    wait_for_position "$1 $2" || fail "after fullscreen the client area is at $("$PROBE" find Glimbo), not $1 $2 ($screen, $manager)"
    if ! wait_until 5 grab_equals "$3" "$work/window.png" "$work/back.png" "$1" "$2"; then
        "$PROBE" grab "$1" "$2" 640 480 "$3" "$work/back.png" || fail "the window is not its size again after fullscreen"
        fail "the window's picture differs after fullscreen ($screen, $manager)"
    fi
    echo "$screen, $manager: fullscreen at $full x at $left $top"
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
    SDL_AUDIODRIVER=dummy $GLIMBO_EMULATOR "$work/glimbo" >"$work/game.log" 2>&1 &
    game=$!
    wait_for_game_window "$PROBE"
    [ -n "$position" ] || fail "no window named Glimbo appeared ($screen, $manager)"
    # The manager frames a window a moment after it appears.
    [ "$manager" = - ] || wait_until 10 window_framed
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
    xdotool mousemove $(($1 + 20 * scale)) "$inside_y" sleep 0.1 mousemove $(($1 - 1)) "$inside_y"
    wait_for_position "$expected" ||
        { xdotool mouseup 3; fail "the re-centring drag left the client area at $("$PROBE" find Glimbo), not $expected ($screen, $manager)"; }
    xdotool mouseup 3
    # X11 gives fullscreen through the window manager alone.
    [ "$manager" != - ] && check_fullscreen $expected "$scale"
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

# GLIMBO_FULLSCREEN=1: the game starts in fullscreen, and F11 puts it in
# its window, in the middle of the screen.
start_virtual_display 1920x1080x24
start_window_manager
GLIMBO_FULLSCREEN=1 SDL_AUDIODRIVER=dummy $GLIMBO_EMULATOR "$work/glimbo" >"$work/game.log" 2>&1 &
game=$!
wait_for_game_window "$PROBE"
wait_for_pixels 319 65 325 65 = 000000 640064 ||
    fail "GLIMBO_FULLSCREEN=1: no fullscreen picture at 320 60: $("$PROBE" pixel 319 65 325 65) $(cat "$work/game.log")"
[ "$("$PROBE" find Glimbo)" = "0 0" ] || fail "GLIMBO_FULLSCREEN=1: the window is at $("$PROBE" find Glimbo)"
xdotool key F11
# Out of fullscreen once openbox has framed the window again.
wait_until 10 window_framed || fail "GLIMBO_FULLSCREEN=1, then F11: no frame on the window"
set -- $("$PROBE" frame Glimbo)
wait_for_position "320 $(((1080 - 960 - $3 - $4) / 2 + $3))" ||
    fail "GLIMBO_FULLSCREEN=1, then F11: the client area is at $("$PROBE" find Glimbo), frame $*"
echo "GLIMBO_FULLSCREEN=1: started in fullscreen, F11 gave the window"
end_game "$PROBE" "GLIMBO_FULLSCREEN=1"
echo "window manager: all checks passed"
