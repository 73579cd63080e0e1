#!/bin/sh
# Builds SDL2 for Linux from Debian's own source package, static only, for
# the archive that needs no package manager, into a cache outside the work
# tree; prints the install prefix. Natively with no arguments; for another
# processor with its compiler's TRIPLET and the ROOT that holds its
# libraries' headers (cmake/aarch64-linux.toolchain.cmake makes one).
#
# SDL is configured for what the game calls, as for Windows, and with every
# window and sound system a Linux desktop may have: X11 and Wayland (with
# libdecor's frames), ALSA, PulseAudio and PipeWire, each opened at run
# time when the system has it (SDL's shared back ends), so the game links
# only the C library. The renderer stays: SDL draws a Wayland window's
# surface through it. The cache is keyed by the SDL version, the compiler
# and these options.
#   linux_sdl.sh [TRIPLET ROOT]
set -e
. "$(dirname "$0")/sdl_source.sh"
triplet="${1:-$(gcc -dumpmachine)}"
root="$2"
architecture=$(dpkg --print-architecture)
version=$(dpkg-query -W -f='${Version}' "libsdl2-dev:$architecture" 2>/dev/null || true)
[ -n "$version" ] || { echo "linux_sdl.sh: libsdl2-dev is not installed" >&2; exit 1; }
compiler=$("$triplet-gcc" -dumpfullversion)
options="--disable-shared --enable-static --disable-joystick --disable-haptic --disable-hidapi --disable-sensor
    --disable-power --disable-locale --disable-misc --disable-video-vulkan --disable-video-offscreen
    --disable-video-kmsdrm --disable-video-rpi --disable-video-vivante --disable-video-directfb
    --disable-esd --disable-arts --disable-nas --disable-sndio --disable-jack --disable-libsamplerate
    --disable-rpath
    --enable-video-x11 --enable-x11-shared --enable-video-wayland --enable-wayland-shared --enable-libdecor-shared
    --enable-alsa --enable-alsa-shared --enable-pulseaudio --enable-pulseaudio-shared
    --enable-pipewire --enable-pipewire-shared"
cflags="-O2 -ffunction-sections -fdata-sections"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/glimbo"
prefix="$cache/linux-sdl-$version-$triplet-$compiler-$(sdl_options_key "$options $cflags $root")"
sdl_built_or_lock "$prefix" "$cache" "linux-sdl-$triplet"
work="$cache/linux-sdl-work-$version-$triplet"
log="$cache/linux-sdl-$version-$triplet.log"
echo "Building SDL2 $version for $triplet (about a minute, once); log in $log" >&2
source_dir=$(sdl_unpack_source "$work" "$version" "$log")
cd "$source_dir"
if [ -n "$root" ]; then
    # The root's headers and pkg-config files; the generator of Wayland's
    # protocol code is the build machine's own.
    set -- --host="$triplet" CC="$triplet-gcc --sysroot=$root" \
        PKG_CONFIG_LIBDIR="$root/usr/lib/$triplet/pkgconfig:$root/usr/share/pkgconfig" PKG_CONFIG_SYSROOT_DIR="$root" \
        --x-includes="$root/usr/include" --x-libraries="$root/usr/lib/$triplet"
    scanner="WAYLAND_SCANNER=/usr/bin/wayland-scanner"
else
    set --
    scanner=""
fi
{
    # shellcheck disable=SC2086
    ./configure --prefix="$prefix" $options CFLAGS="$cflags" "$@"
    make -j"$(nproc)" $scanner
    make install
} >>"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
# Each back end a desktop may have: SDL must have found its headers.
for part in X11 WAYLAND ALSA PULSEAUDIO PIPEWIRE; do
    grep -q "^#define SDL_.*_$part.*_DYNAMIC\|^#define SDL_AUDIO_DRIVER_${part}_DYNAMIC\|^#define SDL_VIDEO_DRIVER_${part}_DYNAMIC" \
        "$prefix/include/SDL2/SDL_config.h" ||
        { echo "linux_sdl.sh: SDL was built without its $part back end (log in $log)" >&2; exit 1; }
done
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
