#!/bin/sh
# Runs a console program of the game's (the test suite) under Wine in the
# tests' private prefix, without a display; its exit status is the program's.
#   wine_run.sh PREFIX PROGRAM.exe [ARGUMENT...]
. "$(dirname "$0")/wine.sh"
use_wine "$1"
shift
exec env -u DISPLAY wine "$@"
