#!/bin/sh
# Installs what the browser build and its tests need, when any is missing:
# Debian's emscripten and chromium (and npm when there is no npm command),
# then the test driver's npm packages into web/node_modules.
set -e
cd "$(dirname "$0")/.."
PACKAGES="emscripten chromium"
missing=""
for package in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
# A node from elsewhere may bring its own npm; Debian's would fight it.
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    $SUDO apt-get update
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
fi
if [ ! -f web/node_modules/puppeteer-core/package.json ] ||
    [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
