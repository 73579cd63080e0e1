# Shell functions that the benchmarks share (tools/bench.sh,
# tools/windows_bench.sh, tools/floor_bench.sh); sourced, not run.

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# median: the middle one of the numbers read, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# wakeups PID: voluntary context switches summed over the process's threads.
wakeups() {
    total=0
    for task in /proc/"$1"/task/*; do
        count=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status" 2>/dev/null)
        total=$((total + ${count:-0}))
    done
    echo "$total"
}

# ticks PID: the process's user and system time, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# resident_kb PID: the process's resident memory in kB.
resident_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null; }

# mapped_ms PROBE NAME COMMAND...: milliseconds from the start of COMMAND to
# its window named NAME, then the window is closed.
mapped_ms() {
    probe_="$1"
    name_="$2"
    shift 2
    start=$(now_ms)
    SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1 &
    game=$!
    until "$probe_" find "$name_" >/dev/null 2>&1; do sleep 0.005; done
    echo $(($(now_ms) - start))
    sleep 0.5
    "$probe_" close "$name_" >/dev/null 2>&1
    wait "$game"
    game=""
}
