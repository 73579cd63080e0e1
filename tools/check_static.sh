#!/bin/sh
# Static analysis of every product source on every platform: cppcheck, then
# clang-tidy with the checks in .clang-tidy, over the compile commands of
# BUILD and of each other configure preset that this host can configure
# (tools/presets.sh), configured (only configured, its generated headers
# made) in BUILD/static/PRESET, with BUILD's generators; BUILD's own preset,
# OWN_PRESET, is not configured again. Each build's commands are read as
# its compiler reads them (cmake/analysis_commands.cmake), so that every
# branch a platform compiles is analysed. Every finding fails; a finding
# that is not a fault is suppressed at its line with the reason. A source
# that passed clang-tidy is analysed again only once what clang-tidy reads
# of it has changed (kept in ~/.cache/glimbo/clang-tidy-passed/, shared by
# every clone of the game: the paths of the clone are left out of the key).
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
    # clang-tidy over the sources whose text as clang reads it (with every
    # header), command, checks and clang-tidy have not passed before: each
    # source's key is a hash of these, and a key that passed is kept.
    passed="${XDG_CACHE_HOME:-$HOME/.cache}/glimbo/clang-tidy-passed"
    mkdir -p "$passed"
    { clang-tidy --version; cat .clang-tidy; } >"$folder/analysis/clang-tidy-setup.txt"
    tr '\n' '\0' <"$folder/analysis/preprocessing.txt" | SOURCE_ROOT=$(pwd) xargs -0 -P "$jobs" -n 1 sh -c '
        tab=$(printf "\t")
        file=${3%%"$tab"*}
        rest=${3#*"$tab"}
        command=${rest#*"$tab"}
        if text=$(cd "${rest%%"$tab"*}" && eval "$command"); then
            key=$({ printf "%s\n%s\n" "$text" "$command" | sed "s|$SOURCE_ROOT|<source>|g"; cat "$1"; } | md5sum | cut -c1-32)
        else
            key=none
        fi
        [ -f "$2/$key" ] || echo "$key $file"' keys "$folder/analysis/clang-tidy-setup.txt" "$passed" \
        >"$folder/analysis/clang-tidy-todo.txt"
    [ -s "$folder/analysis/clang-tidy-todo.txt" ] || continue
    # shellcheck disable=SC2046
    set -- $(sed 's/^[^ ]* //; s/[.+]/\\&/g; s/.*/^&$/' "$folder/analysis/clang-tidy-todo.txt")
    log="$folder/analysis/clang-tidy.log"
    if ! run-clang-tidy -p "$folder/analysis" -quiet -j "$jobs" "$@" >"$log" 2>&1 || grep -qE "(warning|error):" "$log"; then
        grep -E "(warning|error):" "$log"
        echo "static: clang-tidy found faults in $folder (whole log: $log)"
        status=1
    else
        cut -d' ' -f1 "$folder/analysis/clang-tidy-todo.txt" | grep -v '^none$' | (cd "$passed" && xargs -r touch)
    fi
done
[ $status -eq 0 ] && echo "static: cppcheck and clang-tidy found nothing on any platform"
exit $status
