#!/bin/sh
# The setup step of the linux-arm64 preset: the aarch64 cross compiler and
# qemu-user to run its programs, beside what the Linux build needs (its
# mmdebstrap makes the arm64 root the build compiles against, as
# cmake/aarch64-linux.toolchain.cmake asks); the native build's generators
# and X probe.
set -e
cd "$(dirname "$0")/.."
tools/linux_setup.sh
tools/install_packages.sh --no-install-recommends g++-aarch64-linux-gnu qemu-user
tools/host_tools.sh
