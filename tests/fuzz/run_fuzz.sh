#!/bin/sh
# Runs a libFuzzer target for a bounded time over a copy of its seeds (the
# corpus it grows is thrown away), and prints the executions and coverage.
#   run_fuzz.sh FUZZER SEEDS SECONDS
FUZZER="$1"
SEEDS="$2"
SECONDS_TO_RUN="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$SEEDS"/* "$work/corpus/"
cd "$work" || exit 1
"$FUZZER" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -rss_limit_mb=1024 -print_final_stats=1 \
    "$work/corpus" >"$work/log" 2>&1
status=$?
grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log"
if [ "$status" != 0 ]; then
    tail -40 "$work/log"
    exit 1
fi
echo "settings fuzz: no fault found"
