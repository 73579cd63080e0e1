#!/bin/sh
# Static analysis of the game and the platform: cppcheck, then clang-tidy
# with the checks in .clang-tidy. BUILD is a build folder configured with
# CMAKE_EXPORT_COMPILE_COMMANDS=ON. Every finding fails; a finding that is
# not a fault is suppressed at its line with the reason.
#   check_static.sh BUILD
cd "$(dirname "$0")/.." || exit 2
build="$1"
folders="shell puzzle graphics widgets records sound platform"
status=0
# The font's stored form and the icon are generated into the build folder.
if ! cppcheck --error-exitcode=1 --enable=warning,performance,portability --inline-suppr --std=c++20 \
        --quiet -I . -I "$build/generated" $folders; then
    echo "static: cppcheck found faults"
    status=1
fi
if ! run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$(pwd)/(shell|puzzle|graphics|widgets|records|sound|platform)/" \
        > "$build/clang-tidy.log" 2>&1 || grep -qE "(warning|error):" "$build/clang-tidy.log"; then
    grep -E "(warning|error):" "$build/clang-tidy.log"
    echo "static: clang-tidy found faults (whole log: $build/clang-tidy.log)"
    status=1
fi
[ $status -eq 0 ] && echo "static: cppcheck and clang-tidy found nothing"
exit $status
