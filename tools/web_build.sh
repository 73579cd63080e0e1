#!/bin/sh
# Builds the browser version into build-web/ (or the folder given): the
# generators natively into FOLDER/host (they run at build time), then the
# site folder site/ (the page and all it needs), its zip and the wasm test
# suite.
#   web_build.sh [FOLDER]
set -e
cd "$(dirname "$0")/.."
folder="${1:-build-web}"
./tools/setup.sh
./tools/web_setup.sh
# Debian's emscripten finds its own node modules only through NODE_PATH.
NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export NODE_PATH
sdl=$(./tools/web_sdl.sh)
mkdir -p "$folder"
# Other builds may share the machine.
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
log="$folder/build.log"
mkdir -p "$folder/host"
{
    cmake -S . -B "$folder/host" -DCMAKE_BUILD_TYPE=Release &&
        cmake --build "$folder/host" -j"$jobs" --target font_gen icon_gen wav_gen &&
        emcmake cmake -S . -B "$folder" -DGLIMBO_WEB_SDL="$sdl" -DGLIMBO_HOST_TOOLS="$(cd "$folder/host" && pwd)" \
            -DGLIMBO_STRICT=ON &&
        cmake --build "$folder" -j"$jobs"
} >"$log" 2>&1 || { cat "$log"; echo "web_build.sh: the browser build failed (log in $log)" >&2; exit 1; }
