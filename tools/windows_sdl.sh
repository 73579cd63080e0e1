#!/bin/sh
# Builds SDL2 for 64-bit Windows from Debian's own source package with the
# mingw-w64 cross compiler (posix threads) and installs it, static only, into
# a cache outside the work tree; prints the install prefix.
#
# The cache is keyed by the SDL version that the desktop build uses and by
# the compiler, so every later call returns at once.
#   windows_sdl.sh        prints the prefix, building first when needed
set -e
. "$(dirname "$0")/sdl_source.sh"
host=x86_64-w64-mingw32
version=$(dpkg-query -W -f='${Version}' libsdl2-dev 2>/dev/null || true)
compiler=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null || true)
[ -n "$version" ] || { echo "windows_sdl.sh: libsdl2-dev is not installed" >&2; exit 1; }
[ -n "$compiler" ] || { echo "windows_sdl.sh: g++-mingw-w64-x86-64-posix is not installed" >&2; exit 1; }
cache="${XDG_CACHE_HOME:-$HOME/.cache}/glimbo"
prefix="$cache/windows-sdl-$version-mingw-$compiler"
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }
sdl_lock "$cache" windows-sdl
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }
work="$cache/windows-sdl-work-$version"
log="$cache/windows-sdl-$version.log"
echo "Building SDL2 $version for Windows (about a minute, once); log in $log" >&2
source_dir=$(sdl_unpack_source "$work" "$version" "$log")
cd "$source_dir"
{
    ./configure --host="$host" --prefix="$prefix" --disable-shared --enable-static \
        CC="$host-gcc-posix" CXX="$host-g++-posix" CFLAGS="-O2"
    make -j"$(nproc)"
    make install
} >>"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
