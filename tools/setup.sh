#!/bin/sh
# Installs the Debian packages that the build, the game and the tests need,
# when any is missing.
PACKAGES="build-essential cmake pkg-config libsdl2-dev libgtest-dev libx11-dev xvfb xdotool x11-utils openbox weston clang-format clang-tidy cppcheck desktop-file-utils appstream lintian dpkg-dev clang libclang-rt-14-dev"
missing=""
for package in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
