#!/bin/sh
# Prints "PASSED FAILED SKIPPED", counted from a CTest log: from its summary
# line ("N% tests passed, F tests failed out of T"), so that a test run again
# (--repeat) counts once, by its last run; a test that skipped itself or is
# disabled counts as skipped. A log without a summary (CTest could not run)
# counts as one failure.
#   count_tests.sh CTEST_LOG
log="$1"
summary=$(grep -E "tests passed, [0-9]+ tests? failed out of [0-9]+" "$log" | tail -1)
if [ -z "$summary" ]; then
    echo "0 1 0"
    exit 0
fi
failed=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/')
total=$(echo "$summary" | sed -E 's/.*out of ([0-9]+).*/\1/')
skipped=$(grep -cE "^[[:space:]]*[0-9]+ - .*\((Skipped|Disabled)\)$" "$log")
echo "$((total - failed - skipped)) $failed $skipped"
