#!/bin/sh
# The setup step of the browser preset: what its build and its tests need,
# when any is missing: Debian's emscripten, node-terser (the site's
# minifier), chromium and zip (and npm when there is no npm command, for the
# npm packages that the configure step installs into web/node_modules), and
# the generators of the native build.
set -e
cd "$(dirname "$0")/.."
tools/linux_setup.sh
# A node from elsewhere may bring its own npm; Debian's would fight it.
npm=""
command -v npm >/dev/null 2>&1 || npm=npm
tools/install_packages.sh emscripten node-terser chromium zip $npm
tools/host_tools.sh
