#!/bin/sh
# Builds the browser version into build-web/ (or the folder given):
# glimbo.js, glimbo.wasm, glimbo.data and the page, and the wasm test suite.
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
log="$folder/build.log"
{
    emcmake cmake -S . -B "$folder" -DGLIMBO_WEB_SDL="$sdl" -DGLIMBO_STRICT=ON &&
        cmake --build "$folder" -j"$(nproc)"
} >"$log" 2>&1 || { cat "$log"; echo "web_build.sh: the browser build failed (log in $log)" >&2; exit 1; }
