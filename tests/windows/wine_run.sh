#!/bin/sh
# Runs a console program of the game's (a test suite) under Wine in the
# tests' private prefix, without a display; prints what it printed, and its
# exit status is the program's.
#   wine_run.sh PREFIX PROGRAM.exe [ARGUMENT...]
# The output goes through a file: a program of Wine's own that the test
# starts (the desktop's, for a window) stays after it and would hold a pipe
# open, so that CTest waited for its end.
. "$(dirname "$0")/wine.sh"
use_wine "$1"
shift
log=$(mktemp)
env -u DISPLAY wine "$@" >"$log" 2>&1
status=$?
tr -d '\r' <"$log"
rm -f "$log"
exit $status
