#!/bin/sh
# The game clock counts real seconds: the real program under a virtual X
# server, a game on level 1, and the score field's digits watched from
# outside. Prints the mean time from one change of the digits to the next
# and the game's wake-ups a tick. Fails when the middle one of the times
# from change to change (a busy machine's late wake-up moves a few of them,
# not the middle one) is off by more than 0.7 ms (a wait that ends late
# makes every second about a millisecond long), or when the game wakes
# more than three times a tick. The same niced at the same time, in a copy
# of this script with a virtual X server of its own (NICED given), its
# figures printed: neither game takes the processor from the other, as
# both sleep between their ticks and the probes sleep in the X server's
# reports of changes.
#   clock_rate.sh GLIMBO X11_PROBE [TICKS [NICED]]
GLIMBO="$1"
PROBE="$2"
TICKS="${3:-12}"
NICED="$4"
. "$(dirname "$0")/real_program.sh"
cp "$GLIMBO" "$work/glimbo"

# Voluntary context switches summed over the game's threads.
wakeups() {
    cat /proc/"$game"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {total += $2} END {print total}'
}

start_virtual_display

# measure_ticks [PREFIX...]: starts the game (through PREFIX, such as
# "nice -n 5"), starts a game on level 1 and watches TICKS + 1 changes of the
# score field; sets $mean, $middle and $wakes, and fails when the field
# stops changing.
measure_ticks() {
    # No audio device: no sound thread's wake-ups are counted, and the start
    # sound holds nothing.
    start_main_screen "$PROBE" SDL_AUDIODRIVER=none "$@"
    set -- $position
    xdotool key --window "$(xdotool search --name '^Glimbo$' | head -n 1)" s
    # The six cells of the score field, page (112, 190), each change as it
    # comes. The field keeps its 0 until the first tick, a second after the
    # scramble: the wake-ups are counted from there, over TICKS ticks.
    mkfifo "$work/changes"
    "$PROBE" watch $(($1 + 112)) $(($2 + 190)) 48 16 $((TICKS + 1)) >"$work/changes" &
    watcher=$!
    exec 4<"$work/changes"
    read -r first <&4 && echo "$first" >"$work/ticks"
    before=$(wakeups)
    cat <&4 >>"$work/ticks"
    exec 4<&-
    wait "$watcher" || fail "the score field stopped changing: $(cat "$work/ticks")"
    after=$(wakeups)
    mean=$(awk 'NR == 1 {first = $1} {last = $1} END {printf "%.3f", (last - first) / (NR - 1)}' "$work/ticks")
    awk 'NR > 1 {print $1 - last} {last = $1}' "$work/ticks" | sort -n >"$work/gaps"
    middle=$(awk '{gap[NR] = $1} END {printf "%.3f", NR % 2 ? gap[(NR + 1) / 2] : (gap[NR / 2] + gap[NR / 2 + 1]) / 2}' "$work/gaps")
    wakes=$(awk -v wakes=$((after - before)) -v ticks="$TICKS" 'BEGIN {printf "%.2f", wakes / ticks}')
    echo "clock: a tick every $mean ms on average over $TICKS ticks (middle $middle ms, from $(head -n 1 "$work/gaps") to $(tail -n 1 "$work/gaps") ms), $wakes wake-ups a tick"
}

# Niced, as a player's desktop may start it: the seconds still come, and
# their length is printed (a busy machine decides how late a niced process
# runs, so it is not held to a figure here).
if [ -n "$NICED" ]; then
    measure_ticks nice -n 5
    exit 0
fi
"$0" "$GLIMBO" "$PROBE" "$TICKS" niced >"$work/niced.log" 2>&1 &
helper=$!

measure_ticks
awk -v middle="$middle" 'BEGIN {exit !(middle >= 999.3 && middle <= 1000.7)}' ||
    fail "the middle time from tick to tick is $middle ms, not 1000 ms"
awk -v wakes="$wakes" 'BEGIN {exit !(wakes <= 3)}' || fail "$wakes wake-ups a tick, more than 3"
end_game "$PROBE"

wait "$helper"
niced_status=$?
helper=""
echo "niced (nice -n 5):"
cat "$work/niced.log"
[ "$niced_status" = 0 ] || fail "the niced game's clock: status $niced_status"
echo "clock rate: all checks passed"
