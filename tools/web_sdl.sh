#!/bin/sh
# Builds SDL2 for the browser from Debian's own source package and installs it
# into a cache outside the work tree; prints the install prefix.
#
# The source comes through a private apt configuration whose source entries
# are the machine's own package entries read as deb-src, so the machine's apt
# setup stays untouched. The cache is keyed by the SDL version that the
# desktop build uses and by the compiler, so every later call returns at
# once.
#   web_sdl.sh            prints the prefix, building first when needed
set -e
version=$(dpkg-query -W -f='${Version}' libsdl2-dev 2>/dev/null || true)
compiler=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || true)
[ -n "$version" ] || { echo "web_sdl.sh: libsdl2-dev is not installed" >&2; exit 1; }
[ -n "$compiler" ] || { echo "web_sdl.sh: emscripten is not installed" >&2; exit 1; }
cache="${XDG_CACHE_HOME:-$HOME/.cache}/glimbo"
prefix="$cache/web-sdl-$version-emscripten-$compiler"
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }
# One build at a time; a second caller waits for it and takes its result.
mkdir -p "$cache"
exec 9>"$cache/web-sdl.lock"
flock 9
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
work="$cache/web-sdl-work-$version"
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src"

# deb-src twins of the enabled entries, in both of apt's file formats.
sources="$work/apt/sources.list"
: >"$sources"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$file" >>"$sources"
done
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$file" >"$work/apt/parts/$(basename "$file")"
done

apt_private() {
    apt-get -q \
        -o Dir::Etc::SourceList="$sources" \
        -o Dir::Etc::SourceParts="$work/apt/parts" \
        -o Dir::State::Lists="$work/apt/lists" \
        -o Dir::Cache="$work/apt/cache" \
        -o APT::Sandbox::User=root \
        "$@"
}
log="$work/build.log"
echo "Building SDL2 $version for the browser (a few minutes, once); log in $log" >&2
# An entry whose archive has no sources fails its part of the update and is
# passed over; the source download below says whether Debian's was found.
{
    apt_private update || true
    cd "$work/src"
    apt_private source --download-only "libsdl2=$version"
} >"$log" 2>&1 || { cat "$log" >&2; exit 1; }

cd "$work/src"
tarball=$(ls libsdl2_*.orig.tar.* | head -n 1)
tar xf "$tarball"
source_dir=$(find . -mindepth 1 -maxdepth 1 -type d | head -n 1)
[ -n "$source_dir" ] || { echo "web_sdl.sh: no source folder in $tarball" >&2; exit 1; }
cd "$source_dir"
# No threads (the page runs on one thread with Asyncify) and no assembly.
{
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
        --disable-shared --enable-static --disable-pthreads --disable-assembly --disable-cpuinfo \
        CFLAGS="-O2"
    emmake make -j"$(nproc)"
    emmake make install
} >>"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
