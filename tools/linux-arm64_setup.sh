#!/bin/sh
# The setup step of the linux-arm64 preset: the aarch64 cross compiler,
# qemu-user to run its programs and mmdebstrap to make the arm64 root that
# the build compiles against (cmake/aarch64-linux.toolchain.cmake makes it);
# the native build's generators and X probe.
set -e
cd "$(dirname "$0")/.."
tools/linux_setup.sh
tools/install_packages.sh --no-install-recommends g++-aarch64-linux-gnu qemu-user mmdebstrap
tools/host_tools.sh
