#!/bin/sh
# Figures of the browser version under headless Chromium (web/bench.js):
# builds it into build-browser/ first (the browser preset), or measures the
# browser build in the folder given.
#   browser_bench.sh [FOLDER]
set -e
cd "$(dirname "$0")/.."
[ -n "$1" ] || ./tools/build.sh browser
exec node web/bench.js "${1:-build-browser}"
