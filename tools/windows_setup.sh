#!/bin/sh
# Installs what the Windows build and its tests need, when any is missing:
# the mingw-w64 cross compiler with posix threads, NSIS for the installer,
# zip, Wine (64-bit) to run the tests, and openbox, a window manager for the
# tests of the real program under Wine.
PACKAGES="g++-mingw-w64-x86-64-posix nsis zip wine wine64 openbox"
missing=""
for package in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
