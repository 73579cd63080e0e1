#!/bin/sh
# Installs what the browser build and its tests need, when any is missing:
# Debian's emscripten, chromium and zip (and npm when there is no npm
# command), then the npm packages of the local server and the test driver
# into web/node_modules.
set -e
cd "$(dirname "$0")/.."
# A node from elsewhere may bring its own npm; Debian's would fight it.
npm=""
command -v npm >/dev/null 2>&1 || npm=npm
tools/install_packages.sh emscripten chromium zip $npm
if [ ! -f web/node_modules/puppeteer-core/package.json ] || [ ! -f web/node_modules/serve-static/package.json ] ||
    [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
