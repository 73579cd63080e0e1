#!/bin/sh
# The Windows program on a scaled desktop: Wine's desktop of 1920 x 1080
# with its taskbar, at 144 and 192 dpi (the player's 150 % and 200 %). At
# 144 the window is 1.5 times the game's size (twice does not fit with its
# frame), each 3 x 3 block of the screen the mean colour of its 2 x 2 block
# of the page, so that every stroke keeps its width; at 192, where twice
# does not fit either, the largest fraction that does, at least 1.5.
#   scaled_window.sh PORTABLE_FOLDER LINUX_GLIMBO X11_PROBE WINE_PREFIX
PORTABLE="$1"
LINUX_GLIMBO="$2"
PROBE="$3"
. "$(dirname "$0")/../real_program.sh"
. "$(dirname "$0")/wine.sh"
use_own_wine "$4"
# set_dpi DPI: the desktop's scale as Windows keeps it (the player's choice
# in the display settings), read by every program Wine starts after it.
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
start_virtual_display 1920x1080x24

# The page at 1x, from the Linux build, as 2 x 2 means.
mkdir "$work/linux"
cp "$LINUX_GLIMBO" "$work/linux/glimbo"
GLIMBO_SCALE=1 SDL_AUDIODRIVER=dummy "$work/linux/glimbo" >"$work/linux.log" 2>&1 &
game=$!
wait_for_game_window "$PROBE"
[ -n "$position" ] || fail "the Linux build showed no window"
wait_for_background "$PROBE" $((${position% *} + 5)) $((${position#* } + 5))
sleep 0.5
"$PROBE" means $position 640 480 2 >"$work/page-means.txt"
kill -TERM "$game"
wait "$game"
game=""

# find_corner: waits up to 30 s for the picture's corner, the first point
# of the page's background on the screen with 100 more to its right (the
# title bar's icon has some too); sets $corner to "X Y".
find_corner() {
    for i in $(seq 150); do
        row=0
        while corner=$("$PROBE" first 640064 "$row"); do
            [ "$("$PROBE" pixel $((${corner% *} + 100)) ${corner#* })" = 640064 ] && return 0
            row=$((${corner#* } + 1))
        done
        sleep 0.2
    done
    return 1
}

# background_run X Y DX DY: how many points in a row from (X, Y) on, each
# (DX, DY) from the one before, show the page's background, up to the
# screen's edge; one look at the screen for them all.
background_run() {
    "$PROBE" pixel $(awk -v x="$1" -v y="$2" -v dx="$3" -v dy="$4" \
        'BEGIN { while (x < 1920 && y < 1080) { print x, y; x += dx; y += dy } }') |
        awk '$0 != "640064" { exit } { run++ } END { print run + 0 }'
}

mkdir "$work/win"
cp "$PORTABLE"/glimbo.exe "$work/win/" && copy_effects "$PORTABLE" "$work/win"
for dpi in 144 192; do
    set_dpi "$dpi"
    SDL_AUDIODRIVER=dummy wine explorer /desktop=shell,1920x1080 "$work/win/glimbo.exe" >"$work/wine-$dpi.log" 2>&1 &
    game=$!
    find_corner || fail "no game picture on Wine's desktop at $dpi dpi"
    # Once the window has come to rest (its frame centred).
    sleep 1
    find_corner
    x=${corner% *} y=${corner#* }
    # The picture's width and height: where the background of its right
    # column and bottom row ends.
    width=$(background_run "$x" $((y + 5)) 1 0)
    height=$(background_run $((x + 5)) "$y" 0 1)
    echo "$dpi dpi: the window is $width x $height at $x $y"
    [ $((width * 3)) -eq $((height * 4)) ] || fail "at $dpi dpi the picture is $width x $height, not 4:3"
    case "$dpi" in
    144)
        [ "$width" = 960 ] || fail "at 144 dpi the window is $width wide, not 960"
        "$PROBE" means "$x" "$y" 960 720 3 >"$work/means.txt"
        awk 'NR == FNR { page[FNR] = $0; next }
             { split(page[FNR], p); for (i = 1; i <= 3; i++) if ($i - p[i] > 2 || p[i] - $i > 2) bad++ }
             END { exit bad > 0 || FNR != 76800 }' "$work/page-means.txt" "$work/means.txt" ||
            fail "at 144 dpi the picture is not the page smoothed down"
        ;;
    192)
        [ "$width" -gt 960 ] && [ "$width" -lt 1280 ] ||
            fail "at 192 dpi the window is $width wide, not between 1.5 and 2 times the game's"
        ;;
    esac
    end_wine
    wait "$game" 2>/dev/null
    game=""
done
echo "scaled window under Wine: 1.5 at 144 dpi, smoothed; the largest fraction that fits at 192"
