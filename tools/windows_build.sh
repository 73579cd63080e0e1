#!/bin/sh
# Builds the Windows game into build-windows/ (or the folder given): the
# generators natively into FOLDER/host (they run at build time here, never
# under Wine), SDL2 for Windows into the cache (tools/windows_sdl.sh), then
# the cross build: portable/glimbo.exe with its effects, the zip, the
# installer, and the test suite.
#   windows_build.sh [FOLDER]
set -e
cd "$(dirname "$0")/.."
folder="${1:-build-windows}"
./tools/setup.sh
./tools/windows_setup.sh
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
sdl=$(./tools/windows_sdl.sh)
mkdir -p "$folder/host"
log="$folder/build.log"
{
    cmake -S . -B "$folder/host" -DCMAKE_BUILD_TYPE=Release &&
        cmake --build "$folder/host" -j"$jobs" --target font_gen icon_gen wav_gen glimbo x11_probe &&
        cmake -S . -B "$folder" -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64.toolchain.cmake" \
            -DGLIMBO_WINDOWS_SDL="$sdl" -DGLIMBO_HOST_TOOLS="$(cd "$folder/host" && pwd)" -DGLIMBO_STRICT=ON &&
        cmake --build "$folder" -j"$jobs"
} >"$log" 2>&1 || { tail -n 60 "$log"; echo "windows_build.sh: the Windows build failed (log in $log)" >&2; exit 1; }
