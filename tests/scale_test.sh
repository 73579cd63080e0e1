#!/bin/sh
# The window on large and scaled screens: the real program under virtual X
# servers of several sizes and Xft.dpi settings. At every whole scale k the
# window, read back one pixel a k x k block, equals the 1x window, and every
# block is of one colour; GLIMBO_SCALE overrides the choice. At 2x a click at the screen centre of a tile slides
# it, and the re-centring drag puts a moved window back in the middle.
#   scale_test.sh GLIMBO X11_PROBE
GLIMBO="$1"
PROBE="$2"
. "$(dirname "$0")/real_program.sh"
cp "$GLIMBO" "$work/glimbo"

# Starts a server of screen $1; with $2 other than "-", its Xft.dpi (which
# the server keeps only while a client is connected: xprop stays).
start_server() {
    start_virtual_display "${1}x24"
    if [ "${2:--}" != - ]; then
        xprop -root -spy >/dev/null 2>&1 &
        helper=$!
        for i in $(seq 50); do
            echo "Xft.dpi: $2" | xrdb -nocpp -merge 2>/dev/null
            [ "$(xrdb -query)" = "Xft.dpi:	$2" ] && break
            sleep 0.1
        done
    fi
}

stop_server() {
    [ -n "$helper" ] && kill "$helper" 2>/dev/null
    helper=""
    stop_virtual_display
}

# Starts the game (GLIMBO_SCALE set to $1 unless it is "-") and waits for its
# main screen at the client position $2 $3, scale $4.
start_game() {
    if [ "$1" = - ]; then
        env -u GLIMBO_SCALE SDL_AUDIODRIVER=dummy $GLIMBO_EMULATOR "$work/glimbo" >"$work/game.log" 2>&1 &
    else
        env GLIMBO_SCALE="$1" SDL_AUDIODRIVER=dummy $GLIMBO_EMULATOR "$work/glimbo" >"$work/game.log" 2>&1 &
    fi
    game=$!
    wait_for_game_window "$PROBE"
    [ "$position" = "$2 $3" ] || fail "window at '$position', not $2 $3 (GLIMBO_SCALE $1); $(cat "$work/game.log")"
    wait_for_background "$PROBE" $(($2 + 5 * $4)) $(($3 + 5 * $4))
}

# Screen, Xft.dpi ("-" unset), GLIMBO_SCALE ("-" unset), the scale
# expected, the client position. The 1x row comes first: it is what the
# others are compared with. The game centres in its own pixels, so a screen
# that is no multiple of k puts the window up to k - 1 pixels left of and
# above the exact middle. A desktop at 144 dpi gets a window of at least
# 1.5 times, 2 where that fits, and the fraction that fits on a screen too
# small for 1.5 (44/32 on 1366 x 768). A scale that is not whole shows the
# picture smoothed: each 3 x 3 block of the screen at 1.5 has the mean
# colour of its 2 x 2 block of the page, which no block copy gives where a
# stroke is one pixel wide.
while read -r screen dpi asked scale x y; do
    start_server "$screen" "$dpi"
    start_game "$asked" "$x" "$y" 1
    case "$scale" in
    */*)
        width=$((640 * ${scale%/*} / ${scale#*/})) height=$((480 * ${scale%/*} / ${scale#*/}))
        [ "$(echo $("$PROBE" pixel $((x + width - 1)) $((y + height - 1)) $((x + width)) $((y + height))))" = "640064 000000" ] ||
            fail "the window at $screen (Xft.dpi $dpi, GLIMBO_SCALE $asked) is not $width x $height"
        if [ "$scale" = 3/2 ]; then
            "$PROBE" means "$x" "$y" 960 720 3 >"$work/means.txt"
            awk 'NR == FNR { page[FNR] = $0; next }
                 { split(page[FNR], p); for (i = 1; i <= 3; i++) if ($i - p[i] > 2 || p[i] - $i > 2) bad++ }
                 END { exit bad > 0 || FNR != 76800 }' "$work/one-means.txt" "$work/means.txt" ||
                fail "the window at 1.5 ($screen, Xft.dpi $dpi, GLIMBO_SCALE $asked) is not the page smoothed down"
        fi
        ;;
    *)
        "$PROBE" grab "$x" "$y" 640 480 "$scale" "$work/window-$screen-$asked.png" ||
            fail "the window at $screen (GLIMBO_SCALE $asked) is not made of $scale x $scale blocks"
        if [ "$scale" = 1 ] && [ "$asked" = - ]; then
            cp "$work/window-$screen-$asked.png" "$work/one.png"
            "$PROBE" means "$x" "$y" 640 480 2 >"$work/one-means.txt"
        else
            cmp -s "$work/one.png" "$work/window-$screen-$asked.png" ||
                fail "the window at $screen (GLIMBO_SCALE $asked) differs from the 1x window"
        fi
        ;;
    esac
    case "$asked" in
    [1-8] | - | 1.5) grep -q GLIMBO_SCALE "$work/game.log" && fail "a warning for GLIMBO_SCALE $asked: $(cat "$work/game.log")" ;;
    *) [ "$(grep -c "GLIMBO_SCALE=\"$asked\" ignored" "$work/game.log")" = 1 ] ||
           fail "no one-line warning for GLIMBO_SCALE $asked: $(cat "$work/game.log")" ;;
    esac
    echo "$screen, Xft.dpi $dpi, GLIMBO_SCALE $asked: scale $scale at $x $y"
    end_game "$PROBE" "$screen, GLIMBO_SCALE $asked"
    stop_server
done <<EOF
1024x768 - - 1 192 144
1920x1080 - - 2 320 60
2560x1600 - - 3 318 78
2560x1600 - 2 2 640 320
1024x768 - 9 1 192 144
1024x768 - 0 1 192 144
1600x900 144 - 3/2 319 90
1920x1080 144 - 2 320 60
1366x768 144 - 44/32 242 53
1024x768 - 1.5 3/2 31 24
1024x768 - 1.5x 1 192 144
EOF

# At 2x: a new game on level 1 (4 x 4, board at 310, 140, cells of 40).
start_server 1920x1080
start_game - 320 60 2
# Screen point of page point ($1, $2), and the colour there.
screen_of() { echo $((320 + 2 * $1)) $((60 + 2 * $2)); }
# The score field (page 112, 190), which keeps its 0 until the clock's first
# tick, a second after the scramble.
score_field() { "$PROBE" grab $(screen_of 112 190) 48 16 2 "$work/$1.png"; }
score_field score_before
xdotool key s
score_changed() { score_field score_now && ! cmp -s "$work/score_before.png" "$work/score_now.png"; }
wait_until 10 score_changed || fail "the clock did not start after Start"

cell_colour() { "$PROBE" pixel $(screen_of $((310 + 40 * $1 + 5)) $((140 + 40 * $2 + 5))); }
empty=""
for row in 0 1 2 3; do
    for column in 0 1 2 3; do
        [ "$(cell_colour "$column" "$row")" = 640064 ] && empty="$column $row"
    done
done
[ -n "$empty" ] || fail "no empty cell found after Start"
set -- $empty
# The tile beside the empty cell: to its left, or else to its right.
if [ "$1" -gt 0 ]; then tile_column=$(($1 - 1)); else tile_column=1; fi
tile_row=$2
xdotool mousemove $(screen_of $((310 + 40 * tile_column + 20)) $((140 + 40 * tile_row + 20))) click 1
slid() { [ "$(cell_colour "$tile_column" "$tile_row")" = 640064 ] && [ "$(cell_colour "$1" "$2")" != 640064 ]; }
wait_until 5 slid "$@"
[ "$(cell_colour "$tile_column" "$tile_row")" = 640064 ] ||
    fail "a click at the tile's centre on the screen did not slide it (cell $tile_column $tile_row)"
[ "$(cell_colour "$1" "$2")" = 640064 ] && fail "the slid tile did not arrive in cell $1 $2"

# The window moved away, then the right button held over the background inside
# it and dragged out over its left edge, to the screen pixel just beside it
# (half a game pixel out, which is outside): back in the middle.
window=$(xdotool search --name '^Glimbo$' | head -n 1)
[ -n "$window" ] || fail "xdotool does not find the window"
xdotool windowmove "$window" 100 100
moved() { [ "$("$PROBE" find Glimbo)" = "100 100" ]; }
wait_until 5 moved
[ "$("$PROBE" find Glimbo)" = "100 100" ] || fail "the window did not move to 100 100: $("$PROBE" find Glimbo)"
xdotool mousemove 140 900 mousedown 3
xdotool mousemove 120 900 sleep 0.1 mousemove 99 900
centred() { [ "$("$PROBE" find Glimbo)" = "320 60" ]; }
wait_until 5 centred
xdotool mouseup 3
[ "$("$PROBE" find Glimbo)" = "320 60" ] || fail "the re-centring drag left the 2x window at $("$PROBE" find Glimbo)"
end_game "$PROBE" "after the slide and the drag"
stop_server
echo "scaled windows: all checks passed"
