#!/bin/sh
# The setup step of the browser preset: what its build and its tests need,
# when any is missing: Debian's emscripten, chromium and zip (and npm when
# there is no npm command), the npm packages of the local server and the
# test driver in web/node_modules, and the generators of the native build.
set -e
cd "$(dirname "$0")/.."
tools/linux_setup.sh
# A node from elsewhere may bring its own npm; Debian's would fight it.
npm=""
command -v npm >/dev/null 2>&1 || npm=npm
tools/install_packages.sh emscripten chromium zip $npm
if [ ! -f web/node_modules/puppeteer-core/package.json ] || [ ! -f web/node_modules/serve-static/package.json ] ||
    [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    echo "Installing the local server's and the browser tests' npm packages into web/node_modules"
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
tools/host_tools.sh
