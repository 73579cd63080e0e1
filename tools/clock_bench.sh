#!/bin/sh
# Prints how long the real game's clock takes for a second, over 40 ticks
# of a game under a virtual X server (the score field's digits watched from
# outside), and its wake-ups a tick.
#   tools/clock_bench.sh [BUILD_DIR] [TICKS]
BUILD="${1:-build}"
exec "$(dirname "$0")/../tests/clock_rate.sh" "$BUILD/glimbo" "$BUILD/x11_probe" "${2:-40}"
