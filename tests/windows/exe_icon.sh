#!/bin/sh
# The exe's icon, read back from the exe as Windows finds it (its icon
# group): one image for each size that the taskbar, Alt+Tab and the title
# bar ask for at 96 to 192 dpi, and 256 for the largest views.
#   exe_icon.sh GLIMBO_EXE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wrestool -x -t 14 "$1" >"$work/glimbo.ico" || { echo "FAIL: no icon group in $1"; exit 1; }
sizes=$(icotool -l "$work/glimbo.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | tr '\n' ' ')
[ "$sizes" = "16 20 24 32 40 48 64 256 " ] || { echo "FAIL: the exe's icon holds the sizes '$sizes'"; exit 1; }
echo "the exe's icon: $sizes pixels"
