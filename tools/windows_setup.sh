#!/bin/sh
# The setup step of the windows preset: what its build and its tests need,
# when any is missing: the mingw-w64 cross compiler with posix threads, NSIS
# for the installer, zip for the zip, Wine (64-bit) to run the tests, and
# openbox, a window manager for the tests of the real program under Wine;
# SDL2 built for Windows into the cache, and the native build's generators,
# game and X probe.
set -e
cd "$(dirname "$0")/.."
tools/linux_setup.sh
tools/install_packages.sh --no-install-recommends g++-mingw-w64-x86-64-posix nsis zip wine wine64 openbox icoutils
tools/windows_sdl.sh >/dev/null
tools/host_tools.sh
