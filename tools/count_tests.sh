#!/bin/sh
# Prints "PASSED FAILED SKIPPED", counted from a CTest log: a test that
# could not run (a missing program, a fixture that failed) counts as failed,
# one disabled or skipped by itself as skipped.
#   count_tests.sh CTEST_LOG
log="$1"
passed=$(grep -cE "Test +#[0-9]+: .* Passed" "$log")
skipped=$(grep -cE "Test +#[0-9]+: .*(\*\*\*Skipped|\*\*\*Not Run \(Disabled\))" "$log")
all_failed=$(grep -cE "Test +#[0-9]+: .*(\*\*\*Failed|\*\*\*Exception|\*\*\*Timeout|\*\*\*Not Run)" "$log")
disabled=$(grep -cE "Test +#[0-9]+: .*\*\*\*Not Run \(Disabled\)" "$log")
echo "$passed $((all_failed - disabled)) $skipped"
