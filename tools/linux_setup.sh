#!/bin/sh
# Installs the Debian packages that the Linux build, the game and the tests
# need, when any is missing (the setup step of the linux preset).
exec "$(dirname "$0")/install_packages.sh" build-essential cmake pkg-config libsdl2-dev libgtest-dev libx11-dev libpng-dev \
    xvfb xdotool x11-utils x11-xserver-utils openbox weston clang-format clang-tidy cppcheck desktop-file-utils appstream lintian \
    dpkg-dev diffoscope-minimal clang libclang-rt-14-dev ccache libxdamage-dev \
    libpipewire-0.3-dev mmdebstrap
