#!/bin/sh
# Static analysis of every product source on every platform: cppcheck, then
# clang-tidy with the checks in .clang-tidy, over the compile commands of
# BUILD and of each other configure preset that this host can configure
# (tools/presets.sh), configured (only configured, its generated headers
# made) in BUILD/static/PRESET, with BUILD's generators; BUILD's own preset,
# OWN_PRESET, is not configured again. Each build's commands are read as
# its compiler reads them (cmake/analysis_commands.cmake), so that every
# branch a platform compiles is analysed. Every finding fails; a finding
# that is not a fault is suppressed at its line with the reason.
#   check_static.sh BUILD [OWN_PRESET]
cd "$(dirname "$0")/.." || exit 2
. tools/presets.sh
build=$(cd "$1" && pwd) || exit 2
own="$2"
jobs="${GLIMBO_JOBS:-$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN)}"
status=0
builds="$build"
for preset in $(presets configure); do
    [ "$preset" != "$own" ] || continue
    folder="$build/static/$preset"
    mkdir -p "$folder"
    if cmake --preset "$preset" -B "$folder" -DGLIMBO_HOST_TOOLS="$build" >"$folder/configure.log" 2>&1 &&
        cmake --build "$folder" --target glimbo_generated >>"$folder/configure.log" 2>&1; then
        builds="$builds $folder"
    else
        tail -n 20 "$folder/configure.log"
        echo "static: the $preset build could not be configured (log: $folder/configure.log; tools/build.sh $preset sets it up)"
        status=1
    fi
done
for folder in $builds; do
    cmake -DSOURCE="$(pwd)" -DBUILD="$folder" -P cmake/analysis_commands.cmake || { status=1; continue; }
    if ! cppcheck --project="$folder/analysis/cppcheck.json" --error-exitcode=1 --enable=warning,performance,portability \
            --inline-suppr --std=c++20 --quiet -j "$jobs"; then
        echo "static: cppcheck found faults in $folder"
        status=1
    fi
    log="$folder/analysis/clang-tidy.log"
    if ! run-clang-tidy -p "$folder/analysis" -quiet -j "$jobs" >"$log" 2>&1 || grep -qE "(warning|error):" "$log"; then
        grep -E "(warning|error):" "$log"
        echo "static: clang-tidy found faults in $folder (whole log: $log)"
        status=1
    fi
done
[ $status -eq 0 ] && echo "static: cppcheck and clang-tidy found nothing on any platform"
exit $status
