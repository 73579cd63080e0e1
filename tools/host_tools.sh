#!/bin/sh
# Builds what the cross builds take from the native one (GLIMBO_HOST_TOOLS):
# the generators, and the native game and the X probe that the Windows tests
# compare with, into build/ (the workflow preset host-tools).
set -e
cd "$(dirname "$0")/.."
mkdir -p build-logs
log=build-logs/host-tools.log
echo "Building the native generators into build/ (log in $log)"
CMAKE_BUILD_PARALLEL_LEVEL="${GLIMBO_JOBS:-$(nproc)}" cmake --workflow --preset host-tools >"$log" 2>&1 ||
    { tail -n 40 "$log"; echo "host_tools.sh: the native generators failed to build (log in $log)" >&2; exit 1; }
