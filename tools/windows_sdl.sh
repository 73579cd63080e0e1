#!/bin/sh
# Builds SDL2 for 64-bit Windows from Debian's own source package with the
# mingw-w64 cross compiler (posix threads) and installs it, static only, into
# a cache outside the work tree; prints the install prefix.
#
# SDL is configured for what the game calls: video (the window surface
# through GDI, no renderer, no GL or Direct3D), events, timers and audio
# (WASAPI and winmm, and the dummy driver the tests use); no joystick,
# haptic, sensor, power or locale parts, only SDL's generic pixel blitter
# (SDL_LEAN_AND_MEAN: the game converts no surfaces itself), and no dynamic
# API table, since the exe has SDL linked in. Compiled for size, each function and datum in a
# section of its own, so that the game's link keeps only what it reaches.
# The cache is keyed by the SDL version that the desktop build uses, by the
# compiler and by these options, so every later call returns at once and a
# change of options builds anew.
#   windows_sdl.sh        prints the prefix, building first when needed
set -e
. "$(dirname "$0")/sdl_source.sh"
host=x86_64-w64-mingw32
version=$(package_version libsdl2-dev)
compiler=$(package_version g++-mingw-w64-x86-64-posix)
[ -n "$version" ] || { echo "windows_sdl.sh: libsdl2-dev is not installed" >&2; exit 1; }
[ -n "$compiler" ] || { echo "windows_sdl.sh: g++-mingw-w64-x86-64-posix is not installed" >&2; exit 1; }
# The dynamic API table is switched off in its header, the only way SDL
# allows.
dynapi_off='s/^#define SDL_DYNAMIC_API 1/#define SDL_DYNAMIC_API 0/'
options="--disable-shared --enable-static $SDL_UNUSED_PARTS --disable-directx --disable-render-d3d --disable-diskaudio"
cflags="-Os -ffunction-sections -fdata-sections -DSDL_LEAN_AND_MEAN=1"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/glimbo"
prefix="$cache/windows-sdl-$version-mingw-$compiler-$(sdl_options_key "$options $cflags $dynapi_off")"
sdl_built_or_lock "$prefix" "$cache" windows-sdl
work="$cache/windows-sdl-work-$version"
log="$cache/windows-sdl-$version.log"
echo "Building SDL2 $version for Windows (about a minute, once); log in $log" >&2
source_dir=$(sdl_unpack_source "$work" "$version" "$log")
cd "$source_dir"
sed -i "$dynapi_off" src/dynapi/SDL_dynapi.h
grep -q '^#define SDL_DYNAMIC_API 0' src/dynapi/SDL_dynapi.h || { echo "windows_sdl.sh: SDL's dynamic API is still on" >&2; exit 1; }
{
    # shellcheck disable=SC2086
    ./configure --host="$host" --prefix="$prefix" $options \
        CC="$host-gcc-posix" CXX="$host-g++-posix" CFLAGS="$cflags"
    make -j"$(nproc)"
    make install
} >>"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
