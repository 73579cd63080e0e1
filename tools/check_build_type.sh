#!/bin/sh
# Configures and builds the game in FOLDER with the build type TYPE and
# warnings as errors; fails on the first warning. Options before "--" go to
# the configure step, those after it to the build.
#   check_build_type.sh TYPE FOLDER [CMAKE_OPTION...] [-- BUILD_OPTION...]
type="$1"
folder="$2"
shift 2
configure=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    configure="$configure $1"
    shift
done
[ "$1" = "--" ] && shift
source=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$folder"
log="$folder/check_build.log"
# Each check compiles the whole game, minutes in a new folder (a clean clone)
# or after a change of options: through the user's compiler cache (ccache's
# own, ~/.cache/ccache), a source compiled before with the same command is
# served again, with its warnings. Paths inside the source are hashed as
# relative ones and the working folder not at all, so that every clone of
# the game (another worktree, a clean clone) shares what one compiled: these
# builds are only checked for warnings, never shipped.
if command -v ccache >/dev/null 2>&1; then
    configure="$configure -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
    CCACHE_BASEDIR="$source"
    CCACHE_NOHASHDIR=true
    export CCACHE_BASEDIR CCACHE_NOHASHDIR
fi
# shellcheck disable=SC2086
if cmake -S "$source" -B "$folder" -DCMAKE_BUILD_TYPE="$type" -DGLIMBO_STRICT=ON $configure >"$log" 2>&1 &&
    cmake --build "$folder" -j"$(nproc)" "$@" >>"$log" 2>&1; then
    echo "build: the $type build in $folder builds without a warning"
    exit 0
fi
grep -E "(warning|error):" "$log" | head -40
echo "build: the $type build failed (whole log: $log)"
exit 1
