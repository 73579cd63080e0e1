#!/bin/sh
# Installs what the Windows build and its tests need, when any is missing:
# the mingw-w64 cross compiler with posix threads, NSIS for the installer,
# zip, Wine (64-bit) to run the tests, and openbox, a window manager for the
# tests of the real program under Wine.
exec "$(dirname "$0")/install_packages.sh" --no-install-recommends g++-mingw-w64-x86-64-posix nsis zip wine wine64 \
    openbox
