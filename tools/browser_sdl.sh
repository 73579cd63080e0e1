#!/bin/sh
# Builds SDL2 for the browser from Debian's own source package and installs it
# into a cache outside the work tree; prints the install prefix.
#
# SDL is configured for what the game calls: video (the window surface, no
# renderer, no GL), events, timers and audio with the browser's drivers; no
# joystick, haptic, sensor, power or locale parts, no threads and no
# assembly, and only SDL's generic pixel blitter (SDL_LEAN_AND_MEAN: the game
# converts no surfaces itself). The cache is keyed by the SDL version that the desktop build
# uses, by the compiler and by these options, so every later call returns at
# once and a change of options builds anew.
#   browser_sdl.sh            prints the prefix, building first when needed
set -e
. "$(dirname "$0")/sdl_source.sh"
version=$(package_version libsdl2-dev)
compiler=$(package_version emscripten)
[ -n "$version" ] || { echo "browser_sdl.sh: libsdl2-dev is not installed" >&2; exit 1; }
[ -n "$compiler" ] || { echo "browser_sdl.sh: emscripten is not installed" >&2; exit 1; }
options="--disable-shared --enable-static --disable-pthreads --disable-assembly --disable-cpuinfo
    $SDL_UNUSED_PARTS --disable-loadso --disable-diskaudio --disable-video-dummy"
cflags="-Os -DSDL_LEAN_AND_MEAN=1"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/glimbo"
prefix="$cache/web-sdl-$version-emscripten-$compiler-$(sdl_options_key "$options $cflags")"
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }
sdl_lock "$cache" web-sdl
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }
. "$(dirname "$0")/presets.sh"
NODE_PATH="${NODE_PATH:-$(preset_environment browser NODE_PATH)}"
export NODE_PATH
work="$cache/web-sdl-work-$version"
log="$cache/web-sdl-$version.log"
echo "Building SDL2 $version for the browser (a few minutes, once); log in $log" >&2
source_dir=$(sdl_unpack_source "$work" "$version" "$log")
cd "$source_dir"
# No threads (the page runs on one thread with Asyncify) and no assembly.
{
    # shellcheck disable=SC2086
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" $options CFLAGS="$cflags"
    emmake make -j"$(nproc)"
    emmake make install
} >>"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
