#!/bin/sh
# A test program's cases run in one start of it, each still a CTest test of
# its own: where a program's start is dear (one under Wine takes about a
# second), the program runs once and each case's test reads its own part of
# that run.
#   case_runs.sh all LOG COMMAND...          runs COMMAND (the whole program)
#                                            with its output in LOG; passes
#                                            whatever the cases did
#   case_runs.sh case LOG NAME COMMAND...    the case Group.Case named NAME
#                                            (with its parameterised forms
#                                            Prefix/Group.Case/N): its lines
#                                            of LOG, passed, skipped or failed
#                                            as it did there; one that failed
#                                            or never ended there (or no LOG)
#                                            runs again alone by COMMAND and
#                                            counts by that run
mode="$1"
log="$2"
shift 2
case "$mode" in
all)
    rm -f "$log"
    "$@" >"$log.part" 2>&1
    mv "$log.part" "$log"
    # The cases say how they went; a program that ended early leaves its
    # unfinished cases to run alone.
    echo "ran $(grep -c '^\[ RUN      \]' "$log") cases in one start: $*"
    exit 0
    ;;
case)
    name="$1"
    shift
    ;;
*)
    echo "usage: case_runs.sh all LOG COMMAND... | case LOG NAME COMMAND..." >&2
    exit 2
    ;;
esac

# Prints the case's lines from its RUN line to its result line, then one
# word: passed, skipped, failed (a result line says so, or a case began and
# never ended) or none.
outcome=$(awk -v name="$name" '
    function ours(test) {
        return test == name || (index(test, "/" name "/") > 0 && test ~ ("^[^/]+/" name "/[^/]+$"))
    }
    /^\[ RUN      \] / { test = substr($0, 14); if (ours(test)) { open = 1; found = 1 } }
    open { print }
    open && /^\[       OK \] / { open = 0 }
    open && /^\[  SKIPPED \] / { open = 0; skipped = 1 }
    open && /^\[  FAILED  \] / { open = 0; failed = 1 }
    END {
        if (open) failed = 1
        if (!found) print "none"
        else if (failed) print "failed"
        else if (skipped) print "skipped"
        else print "passed"
    }' "$log" 2>/dev/null)
result=$(printf '%s\n' "$outcome" | tail -n 1)
case "$result" in
passed | skipped)
    printf '%s\n' "$outcome" | sed '$d'
    exit 0
    ;;
failed)
    printf '%s\n' "$outcome" | sed '$d'
    echo "--- $name failed in the run of all cases; run again alone:"
    ;;
*)
    echo "--- $name was not found in the run of all cases ($log); run alone:"
    ;;
esac
exec "$@" --gtest_filter="$name:*/$name/*"
